#pragma once
#include "engine/math/Vector.h"

class GameObject;

// The state of one pointer gesture, handed to every handler it reaches. Positions are screen
// pixels, y up from the bottom edge.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;  // since the previous event of this gesture
    Vector2 pressPosition;
    GameObject* pointerCurrentRaycast = nullptr;  // the object under the pointer at the last hit test
    GameObject* rawPointerPress = nullptr;        // what was hit at the press
    GameObject* pointerPress = nullptr;           // the handler that took the press
    GameObject* pointerDrag = nullptr;            // the handler that takes a drag
    bool dragging = false;
    bool eligibleForClick = false;
};
