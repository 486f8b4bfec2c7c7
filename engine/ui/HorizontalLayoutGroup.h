/*
 * Fixes the main axis at 0, so the shared code runs horizontally.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};
