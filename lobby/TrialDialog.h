#pragma once
#include <functional>
#include <string>

#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class Lobby;

// The trial offer before a game: one random locked ball, pin set and lane for one video (a kind
// already on trial from the shop keeps its item). Closing it goes on to the game the player asked
// for, with or without the trials.
class TrialDialog : public Component {
public:
    GameObject* ballChoose = nullptr;  // markers; the parent of each is its slot's picture
    GameObject* pinChoose = nullptr;
    GameObject* laneChoose = nullptr;
    GameObject* competitionPanel = nullptr;  // the versus matchmaking panel
    Lobby* lobby = nullptr;
    // Starts versus matchmaking with its entry fee (set by the versus screens).
    std::function<void()> trialMaching;
    int trialBallIndex = 0;
    int trialPinIndex = 0;
    int trialLaneIndex = 0;

    // Draws past this many without a purchasable locked item fall back to a plain pick among them.
    static constexpr int kMaxDraws = 1000;

    void OnEnable() override;
    void OnDisable() override;

    void OnKeyTrial();
    void CloseDialog();
    void FreeTrialResult(const EventData& data);
    void FreeTrialForDialog(const EventData& data);

    // A ball candidate of the offer's draw: 19, 15, 4 to 10, or 3 to the last ball.
    static int DrawBall(int ballCount);
    // Draws until `eligible` holds (bounded); 0 when no position from 3 on is eligible.
    static int Pick(int count, const std::function<int()>& draw, const std::function<bool(int)>& eligible);

private:
    void ShowSlot(GameObject* choose, const std::string& icon, const std::string& effect, bool onTrial);
    GameObject* effect_ = nullptr;
};
