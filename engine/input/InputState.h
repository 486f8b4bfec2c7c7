#pragma once
#include <array>
#include <string>

#include "engine/math/Vector.h"

enum class KeyCode {
    None,
    Escape,  // the Back key on a phone
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

// The raw device state an input backend fills once per frame. Held flags and positions persist
// from frame to frame; presses and releases count the edges seen during this frame, so a tap that
// begins and ends between two frames still registers.
struct InputState {
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<int, kMouseButtons> mousePresses{};
    std::array<int, kMouseButtons> mouseReleases{};
    Vector2 mousePosition;  // pixels, y up from the bottom edge
    Vector2 mouseScrollDelta;
    int touchCount = 0;
    Vector3 acceleration;      // in g; x is the sideways tilt
    float horizontalAxis = 0;  // a device axis (stick, script), added to the keys' axis
    std::array<bool, kKeys> keysHeld{};
    std::array<int, kKeys> keyPresses{};
    std::array<int, kKeys> keyReleases{};
    std::string inputString;  // UTF-8 text typed this frame

    void PressMouse(int button) {
        if (button < 0 || button >= kMouseButtons) return;
        mouseHeld[button] = true;
        ++mousePresses[button];
    }
    void ReleaseMouse(int button) {
        if (button < 0 || button >= kMouseButtons) return;
        mouseHeld[button] = false;
        ++mouseReleases[button];
    }
    void PressKey(KeyCode k) {
        int i = static_cast<int>(k);
        if (i <= 0 || i >= kKeys) return;
        keysHeld[i] = true;
        ++keyPresses[i];
    }
    void ReleaseKey(KeyCode k) {
        int i = static_cast<int>(k);
        if (i <= 0 || i >= kKeys) return;
        keysHeld[i] = false;
        ++keyReleases[i];
    }
    // A window reports y down from the top; the game wants y up from the bottom.
    static Vector2 FromTopLeft(float x, float y, int screenHeight) {
        return {x, static_cast<float>(screenHeight) - y};
    }
    // Forgets this frame's edges, scrolling and text; keeps what is held and where.
    void BeginFrame() {
        mousePresses.fill(0);
        mouseReleases.fill(0);
        keyPresses.fill(0);
        keyReleases.fill(0);
        mouseScrollDelta = {};
        inputString.clear();
    }
};
