#pragma once
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"

class RectTransform;

// Insets in pixels from a rectangle's edges.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    bool operator==(const RectOffset&) const = default;
    int vertical() const { return top + bottom; }
};

// Places the active children of its object (those not ignoring layout) inside its rectangle less
// the padding. Placed children are anchored at the top-left corner. The layout pass calls
// SetLayout, parents before children, whenever the group or its children may have changed.
class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& v) { SetAndMark(this, padding_, v); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor v) { SetAndMark(this, childAlignment_, v); }

    virtual void SetLayout() = 0;
    // The size the children need along an axis, padding included.
    virtual float PreferredSize(int axis) const = 0;

protected:
    RectTransform* rectTransform() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // Where the alignment puts slack along an axis: 0 at the start (left, top), 1 at the end.
    float AlignmentOnAxis(int axis) const;
    float PaddingStart(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
    float PaddingTotal(int axis) const { return axis == 0 ? padding_.horizontal() : padding_.vertical(); }
    // Puts a child `pos` in from this rectangle's left (axis 0) or top (axis 1) edge, `size` long.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};
