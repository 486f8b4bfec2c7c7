#pragma once
#include <array>

#include "bowling/ThrowCycle.h"
#include "engine/assets/Texture2D.h"
#include "engine/flow/Tween.h"

class Image;
class RectTransform;
class Text;
class VSPlayerBallController;
class VSPlayerScoreItem;

// The controller of the versus scene: one game between the local player (side 1) and the computer
// (side 2) over the throw cycle. Who starts is drawn at random; a side keeps the turn for a whole
// frame, each throw on a 15 s shot clock (a ring) that throws for the side at 0; the time each side
// spends on its turns breaks a tie. At the end the game-over panel shows both sides, the battle
// (or the championship's bracket) records the outcome and the lobby follows, which pays it.
// One per versus scene, reached through Instance.
class VSPlayerManage : public ThrowCycle {
public:
    static inline VSPlayerManage* Instance = nullptr;

    static constexpr float kShotClock = 15.0f;
    static constexpr float kCameraMove = 1.0f;
    static constexpr float kScoresShownX = 0.0f;
    static constexpr float kScoresHiddenX = -1100.0f;
    static constexpr float kScoresSlide = 0.2f;
    static constexpr float kLobbyAfter = 4.0f;
    static constexpr float kNetworkFirst = 5.0f;
    static constexpr float kNetworkEvery = 3.0f;
    static constexpr int kCoinFlights = 10;
    static constexpr size_t kShortName = 10;  // characters of a name in the top bar

    // The game, side 1 then side 2.
    int player1TempScore = 0, player2TempSocre = 0;  // pins of the throw in progress
    int player1Round = 0, player2Round = 0;          // frame in play, 0 to 4; 5 when done
    int player1TempNumBowl = 1, player2TempNumBowl = 1;
    int player1AllScore = 0, player2AllScore = 0;
    float player1Time = 0, player2Time = 0;  // seconds on the side's turns
    bool isStartTime = false;
    float animTimes = 0;
    VSPlayerBallController* currentBallController = nullptr;

    // The screen, set with the layout.
    GameObject* vsPanel = nullptr;
    GameObject* gameInfo = nullptr;
    RectTransform* topInfo = nullptr;  // "VsTitle"/"Text" shows the prize
    GameObject* gameOver = nullptr;
    GameObject* pause = nullptr;
    GameObject* timeOut = nullptr;
    std::string coins;  // the flying coin's template
    Transform* coinsPlane = nullptr;
    struct Side {
        Image* icon = nullptr;
        Image* bottomIcon = nullptr;
        GameObject* choose = nullptr;  // the turn highlight
        Image* progress = nullptr;     // the experience bar
        Image* shootTime = nullptr;    // the shot-clock ring
        Text* name = nullptr;
        Text* bottomName = nullptr;
        Text* level = nullptr;
        Text* coins = nullptr;
        std::array<VSPlayerScoreItem*, ScoreCore::FrameCount> scoreItems{};
        Text* totalScore = nullptr;
    };
    Side player1, player2;
    RectTransform* scores = nullptr;  // the sliding score panel
    Image* turnImage = nullptr;
    Sprite yourTurn, oppoTurn, yourWin, yourLose;

    VSPlayerManage();

    // The first turn, at the end of the camera's opening move.
    void GameStart();
    void ShowAndHideSocre(bool isShow);
    void HideScore() { ShowAndHideSocre(false); }
    // The turn banner: "your turn" or the opponent's.
    void TunrAmin(bool isYour);
    // Records a throw of `score` pins for side 1 / side 2.
    void SetPlayer1Score(int score);
    void SetPlayer2Score(int score);
    void Pause();
    // Leaves the game: no result (and out of a championship).
    void PauseOK();
    void PauseCancel();
    void TimeOutReturn();
    void ShopAnim(const EventData& data);

    // Side 1 wins on more pins, or on equal pins in no more time.
    static bool Player1Wins(int score1, int score2, float time1, float time2);
    // The game-over title colours of a venue, top then bottom.
    static std::array<Color, 2> VenueColours(int venue);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

protected:
    size_t ChooseVenue() override;
    void SetUpScreen() override;
    FrameCells* FrameOnScreen(int side, int frame) override;
    Text* TotalOnScreen(int side) override;
    int TakeThrowCount() override;
    void PrepareNextThrow() override;
    int BallItem() override;
    void PrepareBall(GameObject* ball) override;
    void PassTurn() override;
    void OnCardChanged(int side) override;
    void GameOver() override;
    void ShowPausePanel() override;
    void HidePausePanels() override;
    bool PausePanelShown() const override;
    void OnLeaving() override;

private:
    bool LocalTurn() const;
    Side& SideOf(int side) { return side == 0 ? player1 : player2; }
    // The throw of the side whose turn it is: camera, looks, ball, highlight, block and clock.
    void BeginTurn(bool first);
    void TurnBegin();
    void CheckNetwork();
    void FlyCoin();
    void ShowSidePanel(const Side& s, const Player* p, float progress);
    void ShowResult(bool won, bool byTime);

    Tween clocks_[2];
};
