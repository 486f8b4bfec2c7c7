/*
 * Turns the backend's per-frame state into queries for buttons, keys and one smoothed axis. Update
 * keeps the previous held flags, lets the backend fill in the new state and eases the keyboard
 * axis; the queries only read, so Update has to run once per frame before them. Down and up
 * queries combine event counts with a comparison of held flags, so a tap that starts and ends
 * between two updates still registers when the backend counts it.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputBackend.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace {
constexpr float kAxisSensitivity = 3.0f;  // units per second towards the pressed direction
constexpr float kAxisGravity = 3.0f;      // units per second back to rest

struct InputGlobals {
    InputBackend* backend = nullptr;
    InputState now;
    std::array<bool, InputState::kMouseButtons> mouseBefore{};
    std::array<bool, InputState::kKeys> keysBefore{};
    float keyAxis = 0;  // eased keyboard part of "Horizontal"
};
InputGlobals& G() {
    static InputGlobals g;
    return g;
}

bool Held(KeyCode k) {
    return G().now.keysHeld[static_cast<size_t>(k)];
}

// Each side counts once even with both of its keys down, and opposite sides cancel to 0.
float KeyAxisTarget() {
    float t = 0;
    if (Held(KeyCode::RightArrow) || Held(KeyCode::D)) t += 1;
    if (Held(KeyCode::LeftArrow) || Held(KeyCode::A)) t -= 1;
    return t;
}

bool ValidKey(KeyCode k) {
    return static_cast<int>(k) > 0 && static_cast<int>(k) < InputState::kKeys;
}
bool ValidButton(int b) {
    return b >= 0 && b < InputState::kMouseButtons;
}
}  // namespace

// The pointer is not owned: the backend must stay alive until it is replaced or Reset drops it.
void Input::SetBackend(InputBackend* backend) {
    G().backend = backend;
}
InputBackend* Input::backend() {
    return G().backend;
}

void Input::Update() {
    auto& g = G();
    // Saved before Poll overwrites the held flags, or no change could be seen.
    g.mouseBefore = g.now.mouseHeld;
    g.keysBefore = g.now.keysHeld;
    g.now.BeginFrame();
    if (g.backend) g.backend->Poll(g.now);

    float target = KeyAxisTarget();
    float dt = Time::unscaledDeltaTime;
    // At dt 0.1 a held key takes the axis through 0.3, 0.6 and 0.9 to 1. Reversing from 0.6 gives
    // -0.3 in one update.
    if (target != 0) {
        if (target * g.keyAxis < 0) g.keyAxis = 0;  // snap through zero on reversal
        g.keyAxis = Mathf::MoveTowards(g.keyAxis, target, kAxisSensitivity * dt);
    } else {
        g.keyAxis = Mathf::MoveTowards(g.keyAxis, 0, kAxisGravity * dt);
    }
}

void Input::Reset() {
    auto& g = G();
    g.backend = nullptr;
    g.now = InputState{};
    g.mouseBefore = {};
    g.keysBefore = {};
    g.keyAxis = 0;
}

bool Input::GetMouseButtonDown(int b) {
    auto& g = G();
    return ValidButton(b) && (g.now.mousePresses[b] > 0 || (g.now.mouseHeld[b] && !g.mouseBefore[b]));
}

// Counts a press already released within the frame, so whenever GetMouseButtonDown is true, this
// is too.
bool Input::GetMouseButton(int b) {
    auto& g = G();
    return ValidButton(b) && (g.now.mouseHeld[b] || g.now.mousePresses[b] > 0);
}

bool Input::GetMouseButtonUp(int b) {
    auto& g = G();
    return ValidButton(b) && (g.now.mouseReleases[b] > 0 || (!g.now.mouseHeld[b] && g.mouseBefore[b]));
}

Vector3 Input::mousePosition() {
    return {G().now.mousePosition.x, G().now.mousePosition.y, 0};
}
Vector2 Input::mouseScrollDelta() {
    return G().now.mouseScrollDelta;
}
int Input::touchCount() {
    return G().now.touchCount;
}
Vector3 Input::acceleration() {
    return G().now.acceleration;
}
// Refers to the live state, which Update and Reset change; copy the text to keep it.
const std::string& Input::inputString() {
    return G().now.inputString;
}

// The eased keys and the backend's axis are added, then limited: 0.6 plus 0.7 gives 1.
float Input::GetAxis(const std::string& axisName) {
    if (axisName != "Horizontal") return 0;
    return Mathf::Clamp(G().keyAxis + G().now.horizontalAxis, -1, 1);
}

float Input::GetAxisRaw(const std::string& axisName) {
    if (axisName != "Horizontal") return 0;
    return Mathf::Clamp(KeyAxisTarget() + G().now.horizontalAxis, -1, 1);
}

bool Input::GetKeyDown(KeyCode k) {
    if (!ValidKey(k)) return false;
    auto i = static_cast<size_t>(k);
    auto& g = G();
    return g.now.keyPresses[i] > 0 || (g.now.keysHeld[i] && !g.keysBefore[i]);
}

bool Input::GetKey(KeyCode k) {
    if (!ValidKey(k)) return false;
    auto i = static_cast<size_t>(k);
    return G().now.keysHeld[i] || G().now.keyPresses[i] > 0;
}

bool Input::GetKeyUp(KeyCode k) {
    if (!ValidKey(k)) return false;
    auto i = static_cast<size_t>(k);
    auto& g = G();
    return g.now.keyReleases[i] > 0 || (!g.now.keysHeld[i] && g.keysBefore[i]);
}

const InputState& Input::state() {
    return G().now;
}
