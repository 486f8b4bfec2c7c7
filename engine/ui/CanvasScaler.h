#pragma once
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

// Scales a canvas to the screen. ScaleWithScreenSize keeps the reference width (match 0), the
// reference height (match 1) or a blend of the two taken in log space, so a screen twice as wide
// and half as tall scales by 1 at match 0.5.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // used by ConstantPixelSize
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(Vector2 screen) const;
};
