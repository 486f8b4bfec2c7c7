#pragma once
#include <deque>
#include <string>

#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"

// Plays a queue of timed gestures on the frame clock (unscaled time), for tests and the autoplay
// bot: the game reads them through Input exactly as it reads a person. Steps run one after another;
// Wait and MoveTo take time, NextFrame ends the current frame, the others take none.
//     input.Press({540, 300}).MoveTo({540, 900}, 0.2f).Release();
class ScriptedInput : public InputBackend {
public:
    ScriptedInput& Wait(float seconds);
    ScriptedInput& NextFrame();
    // Pointer down at a pixel (y up from the bottom); one finger on the screen.
    ScriptedInput& Press(Vector2 pixel);
    // Moves the pointer in a straight line, one position a frame, ending exactly at the pixel.
    ScriptedInput& MoveTo(Vector2 pixel, float seconds);
    ScriptedInput& Release();
    // Press, hold for one frame, release.
    ScriptedInput& Tap(Vector2 pixel);
    // Fingers on the screen (Press puts down one, Release lifts all): 2 adds a second finger.
    ScriptedInput& SetTouchCount(int fingers);
    ScriptedInput& SetTilt(float x);
    ScriptedInput& SetAxis(float horizontal);
    ScriptedInput& HoldKey(KeyCode key);
    ScriptedInput& ReleaseKey(KeyCode key);
    // Down this frame, up the next.
    ScriptedInput& TapKey(KeyCode key);
    ScriptedInput& Type(const std::string& text);

    bool Idle() const { return steps_.empty(); }
    void Clear() { steps_.clear(); }

    void Poll(InputState& state) override;

private:
    enum class Kind {
        Wait,
        NextFrame,
        Press,
        MoveTo,
        Release,
        Touches,
        Tilt,
        Axis,
        HoldKey,
        ReleaseKey,
        Type
    };
    struct Step {
        Step(Kind k, Vector2 p = {}, float v = 0, KeyCode kc = KeyCode::None, std::string t = {})
            : kind(k), pixel(p), value(v), key(kc), text(std::move(t)) {}
        Kind kind;
        Vector2 pixel;
        float value;  // seconds, tilt, axis or fingers
        KeyCode key;
        std::string text;
        bool begun = false;
        double startedAt = 0;
        Vector2 from;
    };
    ScriptedInput& Push(Step s);
    // Applies the step; false while it still needs time.
    bool Run(Step& s, InputState& state, double now);
    std::deque<Step> steps_;
};
