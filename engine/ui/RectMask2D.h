#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"

// Clips the object's children to its rectangle (its screen bounds), for drawing and hit-testing.
class RectMask2D : public Component {
public:
    Rect ClipRect() const;
};
