#pragma once
#include <string>

#include "engine/input/InputState.h"
#include "engine/math/Vector.h"

class InputBackend;

// What the game reads: the primary pointer, touches, tilt, the "Horizontal" axis and keys, as
// seen at the start of the current frame.
class Input {
public:
    // The backend is observed, not owned; null means no input.
    static void SetBackend(InputBackend* backend);
    static InputBackend* backend();
    // Once per frame, by the frame loop.
    static void Update();
    static void Reset();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Vector3 acceleration();
    static const std::string& inputString();

    // "Horizontal": the left/right arrows and A/D, eased like a joystick (3 units a second towards
    // the pressed direction, snapping through zero), plus any device axis; clamped to [-1, 1].
    // Unknown axis names read 0.
    static float GetAxis(const std::string& axisName);
    static float GetAxisRaw(const std::string& axisName);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The state as the backend left it this frame (read-only, for event routing).
    static const InputState& state();
};
