#pragma once
#include <array>
#include <string>
#include <vector>

#include "bowling/ScoreCore.h"
#include "core/EventsManage.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

class BallController;
class CameraAnimation;
class Image;
class Loading;
class ScoreItem;
class Text;

// Runs one single-player game: sets up a venue, the card, the rack and the first ball; after every
// throw waits, scores the pins, prepares the next throw and resets the camera; after the last frame
// stops the world, shows the result and marks the game completed so the lobby pays for it. Also
// pausing, resuming, leaving for the lobby and the screen's adverts. One per game scene.
class GameManage : public Component {
public:
    static inline GameManage* Instance = nullptr;

    std::vector<std::string> scenes;  // venue templates; one is chosen at random per game
    GameObject* gameScene = nullptr;
    std::array<ScoreItem*, ScoreCore::FrameCount> scoreItems{};
    int tempScore = 0;  // pins counted during the current throw
    int allScore = 0;
    int round = 0;        // the frame in play, 0 to 4
    int tempNumBowl = 1;  // the throw within it, 1 to 3
    Text* totalScore = nullptr;
    Text* playerName = nullptr;
    Image* playerIcon = nullptr;
    GameObject* result = nullptr;  // with the final total at "Score/Value"
    GameObject* pause = nullptr;
    GameObject* pauseForAd = nullptr;  // the pause panel with room for a native advert
    Loading* loading = nullptr;
    CameraAnimation* gameStartAnimation = nullptr;
    Transform* bottleObject = nullptr;
    BallController* ballController = nullptr;
    GameObject* ballEffect = nullptr;

    // Where every ball waits and where the rack stands in the venue.
    static constexpr Vector3 kBallStart{0.0f, 0.2f, -9.2f};
    static constexpr Vector3 kRackInVenue{0.0f, 0.0f, -8.1f};
    // Scaled seconds from the ball leaving to the scoring of the throw.
    static constexpr float kScoreDelay = 2.0f;

    // The card the score items show.
    ScoreCore& card() { return card_; }

    // The first throw, at the end of the camera's opening move.
    void GameStart();
    void GamePause();
    void GameResume();
    // Leaves for the lobby.
    void Menu();
    void BowlOutArea(const EventData& data);

    void ShowScore();
    void SetScore(int score);
    void CreateBowl();
    void CreateBottle();
    void ClearAllBottle();
    void ResetCamera();
    void ReturnLobby();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool PausePanelShown() const;
    void ShowCard();
    void ShowResultTotal();
    ScoreCore card_;
};
