#pragma once
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"

// Sizes its own rectangle to the preferred size of its content (a layout group's children, a
// text, a sprite) on the chosen axes; the layout pass applies it whenever they may have changed.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode v) { SetAndMark(this, horizontalFit_, v); }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode v) { SetAndMark(this, verticalFit_, v); }

    void Apply();

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};
