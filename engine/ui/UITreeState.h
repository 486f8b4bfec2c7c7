#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/ui/Affine2D.h"

class GameObject;
class RectTransform;

// What an object of a canvas tree inherits from its parents, as the draw pass and the hit test
// walk down: where its rectangle lands on screen, the groups' alpha and raycast blocking, and the
// clip rectangle of the masks above it.
struct UITreeState {
    RectTransform* rect = nullptr;
    Rect localRect;  // rect's rectangle in its own space
    Affine2D toScreen;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // applies to this object's graphics
    bool childClipped = false;
    Rect childClip;  // applies to its children (its own mask included)

    // The state of `go` below `parent`; false when go is inactive or not a UI object.
    static bool Enter(const UITreeState& parent, GameObject* go, UITreeState* out);
    // The state of a canvas root (whose rectangle has no parent rectangle).
    static bool Root(GameObject* canvas, UITreeState* out) { return Enter(UITreeState{}, canvas, out); }

    static Rect Intersect(const Rect& a, const Rect& b);
    static bool Overlaps(const Rect& a, const Rect& b);
};
