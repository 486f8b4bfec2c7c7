/*
 * Translates SDL events and polled device values into an InputState. Handle takes events one at a
 * time and merges mouse and fingers into one pointer on button 0: fingers_ and mouseHeld_ record
 * who is holding it, so it goes down with the first holder and up with the last. Sample then reads
 * the stick and the accelerometer, which are polled and not taken from events. SetSizes has to be
 * given the current sizes before positions come out right, and OpenDevices picks up devices that
 * are already connected.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace {
// Stick deflection below this fraction of full travel reads as zero.
constexpr float kStickDeadZone = 0.15f;

// Returns the index into the InputState mouse arrays, or -1 for a button the state has no slot
// for.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

KeyCode PadButtonKey(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}
}  // namespace

// Both devices are owned here, which is why the class cannot be copied: a copy would close them
// twice.
SdlInput::~SdlInput() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

// Sizes are raised to at least 1 because MousePixel divides by the window size, which could
// otherwise be zero.
void SdlInput::SetSizes(int windowW, int windowH, int pixelW, int pixelH, int screenX) {
    screenX_ = screenX;
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    pixelW_ = std::max(1, pixelW);
    pixelH_ = std::max(1, pixelH);
}

// Scales window units to pixels, shifts x to the game's screen and flips y. With a 400 x 800
// window, 800 x 1600 pixels and screenX 0, the mouse at (100, 200) becomes (200, 400) from the
// top, so (200, 1200) from the bottom.
Vector2 SdlInput::MousePixel(int x, int y) const {
    float px = static_cast<float>(x) * pixelW_ / windowW_;
    float py = static_cast<float>(y) * pixelH_ / windowH_;
    return InputState::FromTopLeft(px - static_cast<float>(screenX_), py, pixelH_);
}

// SDL gives finger positions as fractions of the window, so they are multiplied by the pixel size
// directly.
Vector2 SdlInput::FingerPixel(float x, float y) const {
    return InputState::FromTopLeft(x * pixelW_ - static_cast<float>(screenX_), y * pixelH_, pixelH_);
}

void SdlInput::UpdateTouchCount(InputState& s) const {
    s.touchCount = static_cast<int>(fingers_.size()) + (mouseHeld_ ? 1 : 0);
}

// The three range checks rely on KeyCode listing A to Z, Alpha0 to Alpha9 and F1 to F12 without
// gaps and in SDL's order: SDLK_c is SDLK_a + 2 and so gives A + 2, which is C. Reordering the
// enum would break them. Unmapped keys give None, which PressKey and ReleaseKey ignore.
KeyCode SdlInput::MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

void SdlInput::Handle(const SDL_Event& e, InputState& s) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches are read as touches
            int b = MouseButton(e.button.button);
            if (b < 0) break;
            // A finger already holds the pointer: the mouse does not move it.
            if (fingers_.empty()) s.mousePosition = MousePixel(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // While a finger is down, button 0 is already pressed, so a left click is only
                // remembered in mouseHeld_ and adds no second press.
                if (b != 0 || fingers_.empty()) s.PressMouse(b);
                if (b == 0) mouseHeld_ = true;
            } else if (b != 0 || fingers_.empty()) {
                s.ReleaseMouse(b);
                if (b == 0) mouseHeld_ = false;
            } else {
                // A finger still holds the pointer, so button 0 stays down until that finger
                // lifts.
                mouseHeld_ = false;
            }
            UpdateTouchCount(s);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !fingers_.empty()) break;
            s.mousePosition = MousePixel(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Several wheel events can arrive in one frame, so they add up; BeginFrame clears the
            // sum.
            s.mouseScrollDelta = s.mouseScrollDelta + Vector2{e.wheel.preciseX, e.wheel.preciseY};
            break;
        case SDL_FINGERDOWN:
            // A repeated down for a known finger would put it in the list twice and leave one
            // entry behind after its release.
            if (std::find(fingers_.begin(), fingers_.end(), e.tfinger.fingerId) != fingers_.end()) break;
            fingers_.push_back(e.tfinger.fingerId);
            if (fingers_.size() == 1) {
                s.mousePosition = FingerPixel(e.tfinger.x, e.tfinger.y);
                // If the mouse is holding button 0, the finger takes over the position without a
                // second press.
                if (!mouseHeld_) s.PressMouse(0);
            }
            UpdateTouchCount(s);
            break;
        case SDL_FINGERMOTION:
            if (!fingers_.empty() && fingers_.front() == e.tfinger.fingerId)
                s.mousePosition = FingerPixel(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP: {
            // A finger that is not in the list, for example one dropped by ReleaseAll, is ignored.
            auto it = std::find(fingers_.begin(), fingers_.end(), e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            bool wasPointer = it == fingers_.begin();
            fingers_.erase(it);
            // If the oldest finger lifts while others stay down, the next oldest becomes the
            // pointer and button 0 stays held; the position jumps to that finger when it next
            // moves. When a later finger lifts, the pointer is unaffected.
            if (wasPointer) {
                s.mousePosition = FingerPixel(e.tfinger.x, e.tfinger.y);
                // The pointer lifts with the last finger (or the mouse still holds it).
                if (fingers_.empty() && !mouseHeld_) s.ReleaseMouse(0);
            }
            UpdateTouchCount(s);
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped so that keyPresses counts real presses only.
            if (!e.key.repeat) s.PressKey(MapKey(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            s.ReleaseKey(MapKey(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            s.inputString += e.text.text;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The added event carries a device index, which the open call takes, while the removed
            // event carries an instance id, hence the different comparison below. A second gamepad
            // is ignored while one is open.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // Sample stops writing the axis once pad_ is null, so the last stick value would
                // otherwise stay for good.
                s.horizontalAxis = 0;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = PadButtonKey(e.cbutton.button);
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                s.PressKey(k);
            else
                s.ReleaseKey(k);
            break;
        }
        default:
            break;
    }
}

void SdlInput::Sample(InputState& s) {
    if (pad_) {
        float x = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        float mag = std::fabs(x);
        // Rescales what lies beyond the dead zone so the axis starts from 0 at its edge instead of
        // jumping: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. The sign of x is put back afterwards.
        s.horizontalAxis =
            mag < kStickDeadZone ? 0.0f : std::copysign((mag - kStickDeadZone) / (1 - kStickDeadZone), x);
        // The raw axis goes down to -32768, which divided by 32767 is slightly below -1.
        s.horizontalAxis = std::clamp(s.horizontalAxis, -1.0f, 1.0f);
    }
    if (accelerometer_) {
        float d[3] = {0, 0, 0};
        // SDL gives m/s^2 with gravity pointing away from the ground (+y held upright); the game
        // reads g with the ground at -y, as a phone's tilt.
        if (SDL_SensorGetData(accelerometer_, d, 3) == 0)
            s.acceleration = Vector3{d[0], d[1], d[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
    }
}

// Goes through ReleaseMouse and ReleaseKey so that the game also sees the release edges, not just
// cleared flags. Keys start at 1 because 0 is KeyCode::None.
void SdlInput::ReleaseAll(InputState& s) {
    for (int b = 0; b < InputState::kMouseButtons; ++b)
        if (s.mouseHeld[b]) s.ReleaseMouse(b);
    for (int k = 1; k < InputState::kKeys; ++k)
        if (s.keysHeld[k]) s.ReleaseKey(static_cast<KeyCode>(k));
    fingers_.clear();
    mouseHeld_ = false;
    UpdateTouchCount(s);
}

void SdlInput::OpenDevices() {
    // The loop ends at the first device that opens; a failed open leaves the pointer null, so the
    // next one is tried.
    for (int i = 0; !pad_ && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
    for (int i = 0; !accelerometer_ && i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}
