#pragma once
#include <string>

class Rack;
class ScriptedInput;
class Transform;

// The bots' hand: a skill drawn from the game's random numbers, and the gestures a person makes
// for a throw (press, drag to the aim, sometimes a wind-up, a swipe up) and while the ball rolls
// (tilting toward the line it was aimed at). Every bot throws through it.
class BotHand {
public:
    // Where the ball stops being steered: the camera has moved to the pins.
    static constexpr float kSteerUntilZ = 6.5f;

    // Draws the skill (aim, steering, habits).
    void DrawSkill();
    // Queues one throw's gesture: a full rack is played at the pocket, a spare at the middle of
    // what still stands in `rack`.
    void PlanThrow(ScriptedInput& input, const Rack* rack);
    // The tilt for a ball rolling at `ball`.
    void Steer(ScriptedInput& input, const Transform* ball) const;
    // Taps the middle of a shown UI object at `path`, below the root object its first part names.
    static bool TapAt(ScriptedInput& input, const std::string& path);
    // The pins still standing: how many, and the middle of them across the lane.
    static int StandingPins(const Rack* rack, float* middleX);

private:
    struct Skill {
        float aimSpread;  // world units of aim error, one standard deviation
        float steerGain;  // tilt per unit of drift from the target line
        float steerBias;  // a habit of leaning one way
        float windUpChance;
        float pocket;  // where the first ball of a frame is aimed, right of the head pin
    };
    static float Gauss(float sigma);

    Skill skill_{};
    float target_ = 0;  // the x the ball should reach at the pins
};
