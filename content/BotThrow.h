#pragma once

class Rack;
class ScriptedInput;
class Transform;

// How the bots throw a ball the way a person does: press the screen, drag the ball to the aim,
// sometimes wind it up, swipe up to let go, then tilt the phone while it rolls. The skill (aim,
// steering, habits) is drawn from the game's random numbers, so every seed throws differently.
class BotThrow {
public:
    // Draws the skill; once per bot.
    void DrawSkill();
    // Queues the gesture for the ball waiting at the line: a full rack is played at the pocket, a
    // partly cleared one at the middle of what still stands.
    void Plan(ScriptedInput& input, const Rack* rack);
    // Tilts toward the aimed line while the ball has not reached the pins' end of the lane.
    void Steer(ScriptedInput& input, const Transform* ball) const;
    float Gauss(float sigma) const;

private:
    // The pins still standing in the rack: how many, and the middle of them across the lane.
    static int StandingPins(const Rack* rack, float* middleX);

    struct Skill {
        float aimSpread;  // world units of aim error, one standard deviation
        float steerGain;  // tilt per unit of drift from the target line
        float steerBias;  // a habit of leaning one way
        float windUpChance;
        float pocket;  // where the first ball of a frame is aimed, right of the head pin
    };
    Skill skill_{};
    float target_ = 0;  // the x the ball should reach at the pins
};
