#pragma once
#include <array>
#include <string>

#include "bowling/ThrowCycle.h"

class BallController;
class Image;
class ScoreItem;
class Text;

// Runs one single-player game over the throw cycle: one bowler, a venue chosen at random, the ball
// readied before each throw is scored (so one waits at the end), pausing that stops the world with
// the screen's adverts; after the last frame it stops the world, shows the result and marks the
// game completed so the lobby pays for it. One per game scene.
class GameManage : public ThrowCycle {
public:
    static inline GameManage* Instance = nullptr;

    std::array<ScoreItem*, ScoreCore::FrameCount> scoreItems{};
    int tempScore = 0;  // pins counted during the current throw
    int allScore = 0;
    int round = 0;        // the frame in play, 0 to 4
    int tempNumBowl = 1;  // the throw within it, 1 to 3
    Text* totalScore = nullptr;
    Text* playerName = nullptr;
    Image* playerIcon = nullptr;
    // With the final total at "Score/Value", and the game's strikes, spares and best frame at
    // "Stats/Strikes/Value", "Stats/Spares/Value", "Stats/Best/Value" and "Stats/Best/Frame" when
    // it has them.
    GameObject* result = nullptr;
    GameObject* pause = nullptr;
    GameObject* pauseForAd = nullptr;  // the pause panel with room for a native advert
    BallController* ballController = nullptr;

    GameManage();

    // The first throw, at the end of the camera's opening move.
    void GameStart();
    void GamePause();
    void GameResume();
    // Leaves for the lobby.
    void Menu();
    // From the result panel: a new single-player game, through the loading panel as the lobby's own
    // start goes.
    void PlayAgain();
    static constexpr int kGameScene = 1;
    void SetScore(int score);

    void Awake() override;
    void OnDestroy() override;

protected:
    void SetUpScreen() override;
    FrameCells* FrameOnScreen(int side, int frame) override;
    Text* TotalOnScreen(int side) override;
    int TakeThrowCount() override;
    void PrepareBall(GameObject* ball) override;
    void OnCardChanged(int side) override;
    void GameOver() override;
    void ShowPausePanel() override;
    void HidePausePanels() override;
    bool PausePanelShown() const override;
    void OnLeaving() override;
};
