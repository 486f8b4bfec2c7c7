#pragma once
#include "engine/ui/LayoutGroup.h"

// Children in a row or a column. By default each child keeps its own size; childControl* sizes
// children to their preferred size and childForceExpand* hands out the spare room along an axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { SetAndMark(this, spacing_, v); }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { SetAndMark(this, childControlWidth_, v); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { SetAndMark(this, childControlHeight_, v); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { SetAndMark(this, childForceExpandWidth_, v); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { SetAndMark(this, childForceExpandHeight_, v); }

    void SetLayout() override;
    float PreferredSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth_ : childControlHeight_; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_; }
    float ChildSize(const RectTransform* child, int axis) const;
    int mainAxis_;
    float spacing_ = 0.0f;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = false;
    bool childForceExpandHeight_ = false;
};
