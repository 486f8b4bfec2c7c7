#pragma once
#include "engine/runtime/Component.h"

// Sizes its own rectangle to the preferred size of its content (a layout group's children, a
// text, a sprite) on the chosen axes; the layout pass applies it every frame.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
};
