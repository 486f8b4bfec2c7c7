#pragma once
#include "engine/math/Vector.h"

class RectTransform;

// Where a new widget sits in its parent, in the terms screens are laid out in.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};

    // Stretched over the parent, `inset` in from every edge.
    static Placement Fill(float inset = 0);
    // A fixed size at an offset from the parent's centre.
    static Placement Center(Vector2 size, Vector2 position = {});
    // A fixed size whose pivot and anchors share a point of the parent ((0, 1) the top-left).
    static Placement At(Vector2 anchor, Vector2 position, Vector2 size);

    void ApplyTo(RectTransform* rt) const;
};
