#pragma once
#include "engine/math/Vector.h"

class GameObject;

// Finds what the pointer is over: the topmost graphic marked as a raycast target, searching the
// canvases front to back and each tree from its last-drawn object. Branches under a CanvasGroup
// that does not block raycasts, and points outside a mask, are passed through.
class UIRaycaster {
public:
    static GameObject* Raycast(Vector2 screen);
};
