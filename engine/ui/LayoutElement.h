#pragma once
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"

// Overrides what a layout group or size fitter reads for this object: a preferred size per axis
// (negative: not set) or leaving the object out of its parent's layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { SetAndMark(this, ignoreLayout_, v); }
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) { SetAndMark(this, preferredWidth_, v); }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) { SetAndMark(this, preferredHeight_, v); }

private:
    bool ignoreLayout_ = false;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
};
