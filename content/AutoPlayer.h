#pragma once
#include <functional>
#include <string>

#include "content/BotThrow.h"
#include "engine/runtime/Component.h"

class BallController;
class ScriptedInput;

// A bot that plays one single-player game the way a person does: for every throw it presses the
// screen, drags the ball to its aim, sometimes winds it up, swipes up to let go and tilts the phone
// while the ball rolls; its skill (aim, steering, habits) is drawn from the game's random numbers,
// so every seed plays a different game. It reports each throw and, at the end, the card as shown,
// leaves through the result panel and waits in the lobby until the completion reward is paid.
// Lives across the return to the lobby (put it on an object kept across scene loads).
class AutoPlayer : public Component {
public:
    ScriptedInput* input = nullptr;                 // the pointer and tilt it drives
    std::function<void(const std::string&)> print;  // one report line at a time

    // Starts the single-player game (loading the saved data on the way in, as the lobby would)
    // with a bot on an object kept across scene loads, driving `input`. The scenes are registered
    // and the game initialised first.
    static AutoPlayer* StartGame(ScriptedInput* input, std::function<void(const std::string&)> print = {});

    bool done() const { return phase_ == Phase::Done; }
    int throwsMade() const { return throws_; }

    void Start() override;
    void Update() override;

private:
    enum class Phase { WaitBall, Throwing, Rolling, WaitScore, Leaving, Lobby, Done };
    void PlanThrow(BallController* ball);
    void Report(const std::string& line) const;
    void PrintCard() const;
    // Taps the middle of a shown UI object below the root object named by the first part.
    bool TapAt(const std::string& path);

    Phase phase_ = Phase::WaitBall;
    BotThrow thrower_;
    BallController* ball_ = nullptr;
    int frame_ = 0;  // of the throw in play, from 0
    int ballInFrame_ = 0;
    int throws_ = 0;
    float waited_ = 0;  // unscaled seconds in the current phase
    bool menuTapped_ = false;
    bool splashTapped_ = false;
};
