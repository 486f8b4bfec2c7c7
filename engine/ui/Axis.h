#pragma once
#include "engine/math/Vector.h"

// Layout code works one axis at a time: 0 is horizontal, 1 vertical.
inline float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
