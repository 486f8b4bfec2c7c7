/*
 * Builds a queue of input steps through chained calls and plays it into an InputState. The builder
 * methods only append steps, so the state stays untouched until Poll runs. Poll works on the front
 * step, drops it when Run returns true and goes straight on to the next, so several instant steps
 * can land in one frame. The first step that returns false stays at the front and is resumed by
 * the next Poll.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/runtime/Time.h"

ScriptedInput& ScriptedInput::Push(Step s) {
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedInput& ScriptedInput::Wait(float seconds) {
    return Push({Kind::Wait, {}, seconds});
}
ScriptedInput& ScriptedInput::NextFrame() {
    return Push({Kind::NextFrame});
}
ScriptedInput& ScriptedInput::Press(Vector2 pixel) {
    return Push({Kind::Press, pixel});
}
ScriptedInput& ScriptedInput::MoveTo(Vector2 pixel, float seconds) {
    return Push({Kind::MoveTo, pixel, seconds});
}
ScriptedInput& ScriptedInput::Release() {
    return Push({Kind::Release});
}
ScriptedInput& ScriptedInput::Tap(Vector2 pixel) {
    // Without NextFrame the press and the release would land in the same Poll, and the button
    // would not be seen as held.
    return Press(pixel).NextFrame().Release();
}
ScriptedInput& ScriptedInput::SetTouchCount(int fingers) {
    return Push({Kind::Touches, {}, static_cast<float>(fingers)});
}
ScriptedInput& ScriptedInput::SetTilt(float x) {
    return Push({Kind::Tilt, {}, x});
}
ScriptedInput& ScriptedInput::SetAxis(float h) {
    return Push({Kind::Axis, {}, h});
}
ScriptedInput& ScriptedInput::HoldKey(KeyCode k) {
    return Push({Kind::HoldKey, {}, 0, k});
}
ScriptedInput& ScriptedInput::ReleaseKey(KeyCode k) {
    return Push({Kind::ReleaseKey, {}, 0, k});
}
ScriptedInput& ScriptedInput::TapKey(KeyCode k) {
    return HoldKey(k).NextFrame().ReleaseKey(k);
}
ScriptedInput& ScriptedInput::Type(const std::string& text) {
    return Push({Kind::Type, {}, 0, KeyCode::None, text});
}

bool ScriptedInput::Run(Step& s, InputState& state, double now) {
    bool first = !s.begun;
    if (first) {
        s.begun = true;
        s.startedAt = now;
        // The start point is taken when the step begins, not when it is queued, so a move
        // continues from wherever the pointer then is.
        s.from = state.mousePosition;
    }
    double elapsed = now - s.startedAt;
    switch (s.kind) {
        case Kind::Wait:
            // The tolerance keeps a rounding error from costing an extra frame.
            return elapsed + 1e-6 >= s.value;
        case Kind::NextFrame:
            // False on the first run ends this Poll; the next Poll gets true and goes on.
            return !first;
        case Kind::Press:
            state.mousePosition = s.pixel;
            state.touchCount = 1;
            state.PressMouse(0);
            return true;
        case Kind::MoveTo: {
            // Zero or negative seconds jump straight to the target. Moving y from 300 to 900 in
            // 0.2 s, 0.05 s in gives f = 0.25 and y = 450.
            float f = s.value > 0 ? static_cast<float>(elapsed / s.value) : 1.0f;
            if (f + 1e-6f >= 1.0f) {
                state.mousePosition = s.pixel;
                return true;
            }
            state.mousePosition = s.from + (s.pixel - s.from) * f;
            return false;
        }
        case Kind::Release:
            state.touchCount = 0;
            state.ReleaseMouse(0);
            return true;
        case Kind::Touches:
            state.touchCount = std::max(0, static_cast<int>(s.value));
            return true;
        case Kind::Tilt:
            state.acceleration.x = s.value;
            return true;
        case Kind::Axis:
            state.horizontalAxis = s.value;
            return true;
        case Kind::HoldKey:
            state.PressKey(s.key);
            return true;
        case Kind::ReleaseKey:
            state.ReleaseKey(s.key);
            return true;
        case Kind::Type:
            state.inputString += s.text;
            return true;
    }
    return true;
}

void ScriptedInput::Poll(InputState& state) {
    double now = Time::unscaledTimeAsDouble;
    while (!steps_.empty() && Run(steps_.front(), state, now)) steps_.pop_front();
}
