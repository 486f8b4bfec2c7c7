#pragma once
#include "engine/runtime/Component.h"

// Overrides what a layout group or size fitter reads for this object: a preferred size per axis
// (negative: not set) or leaving the object out of its parent's layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};
