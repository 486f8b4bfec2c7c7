#pragma once
#include <array>
#include <string>

#include "bowling/ThrowCycle.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"

class Image;
class MultiPlayerBallController;
class MultiPlayerBottle;
class MultiPlayerScoreItem;
class RectTransform;
class Rigidbody;
class Text;

// The controller of the LAN match scene "LanPvP", over the throw cycle: two sides, the server
// (player 1, side 0 of the cycle) who created the room and the client (player 2) who joined;
// player 1 throws first and the turn passes after every completed frame. The thrower's phone
// computes its throw and sends it; the watcher's phone mirrors the ball, marks the pins and then
// forces its rack to the thrower's list. Both phones apply the thrower's count to the same card,
// so both show the same cards and the same winner. What the match messages bring is taken from
// the hand-over at every physics step.
class MultiPlayerManage : public ThrowCycle {
public:
    static inline MultiPlayerManage* Instance = nullptr;

    static constexpr float kOpening = 3.0f;        // the names shown before the first turn
    static constexpr float kSendDownAfter = 1.5f;  // from the ball leaving to the list of pins
    static constexpr float kTurnCheckAfter = 1.0f;
    static constexpr float kNextBallAfter = 1.0f;
    static constexpr float kReturnAfter = 4.0f;
    static constexpr float kIconSlide = 0.3f;     // the opening's pictures to their places
    static constexpr float kTopInfoSlide = 0.3f;  // the top bar in and out
    static constexpr float kTopInfoShownY = 462.0f;
    static constexpr float kTopInfoAwayY = 580.0f;

    int serverTempSocre = 0;
    int clientTempScore = 0;
    int serverRound = 0, clientRound = 0;
    int serverTempRound = 0, clientTempRound = 0;
    int serverAllScore = 0, clientAllScore = 0;
    int serverTempNumBowl = 1, clientTempNumBowl = 1;
    float playerServerTime = 0, playerClientTime = 0;
    bool isStartTime = false;
    bool isShoot = false;
    float acex = 0;
    bool isBottleActivity = true;
    float speed = 4.5f;
    float acceleration = 0.5f;
    Vector3 eulerAngleVelocity{100, 0, 0};
    Vector3 ballPostion;

    Transform* mainCamera = nullptr;
    Rigidbody* ballObject = nullptr;
    MultiPlayerBallController* ballController = nullptr;

    GameObject* vsPanel = nullptr;
    GameObject* gameInfo = nullptr;
    Transform* topInfo = nullptr;
    GameObject* gameOver = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* timeOutPanel = nullptr;
    RectTransform* scores = nullptr;
    std::array<MultiPlayerScoreItem*, ScoreCore::FrameCount> serverScoreItems{};
    std::array<MultiPlayerScoreItem*, ScoreCore::FrameCount> clientScoreItems{};
    MultiPlayerBottle* multiPlayerBottle = nullptr;
    Image* turnImage = nullptr;  // the turn banner
    Sprite yourTurn, oppoTurn, yourWin, yourLose;
    GameObject* player1Choose = nullptr;
    GameObject* player2Choose = nullptr;
    Text* playerServerTotalScore = nullptr;
    Text* playerClientTotalScore = nullptr;

    MultiPlayerManage();

    // This phone's side has the turn.
    bool IsMyTurn() const;
    // The side (1 or 2) that won; 0 while the match goes on.
    int Winner() const { return winner_; }

    void GameStart();
    void ShowPause();
    void PauseForExit();
    void ShowTimeOut();
    void TimeOutReturnLobby();
    void ShowAndHideSocre(bool isShow);
    void HideScore() { ShowAndHideSocre(false); }
    // Both sides' next-ball step: the turn's ball and pins.
    void ChangePlayer();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void ShowScore() override;

protected:
    size_t ChooseVenue() override;
    void SetUpScreen() override;
    FrameCells* FrameOnScreen(int side, int frame) override;
    Text* TotalOnScreen(int side) override;
    int BallItem() override;
    void PrepareBall(GameObject* ball) override;
    void PassTurn() override {}  // the turn passes by message 7
    void OnCardChanged(int side) override;
    void GameOver() override;
    void ShowPausePanel() override;
    void HidePausePanels() override;
    bool PausePanelShown() const override;
    void OnLeaving() override;

private:
    void InitLanData();
    void TurnBegin();
    void TunrAmin(bool isYour);
    void CreateBowl(bool isController);
    void SendDownBottle(const EventData& data);
    void ShowSideScore(int playerIndex, int pins);
    void SwitchPlayer();
    void GameOverData();
    void TakeHandover();
    void MirrorStep();
    void ApplyDownList(const std::vector<int>& pins);
    void CameraTo(Vector3 position, Vector3 euler);
    // This phone's player for side 1 (server) or 2 (client), else the opponent.
    const Player* SidePlayer(int side) const;
    // The top bar to local y `y`; `unscaled` runs the move whatever the game's time scale.
    void MoveTopInfo(float y, bool unscaled);

    bool nextBallControlled_ = false;
    int expectedTurn_ = 1;         // whose turn the next-ball step waits for
    bool waitingForTurn_ = false;  // the next-ball step waits for message 7
    bool firstListApplied_ = false;
    int winner_ = 0;
};
