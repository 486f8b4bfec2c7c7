/*
 * Gives layout groups their shared steps: choosing the children to place, turning the alignment
 * into a share of the slack, and writing a child's anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/Axis.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int i = static_cast<int>(childAlignment_);
    // The alignment is read as a cell of a grid three wide: value 5 is column 2, row 1, giving 1.0
    // on axis 0 and 0.5 on axis 1.
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 d = child->sizeDelta();
    SetAxis(d, axis, size);
    child->SetSizeDelta(d);
    Vector2 p = child->anchoredPosition();
    // The y axis points up from the top anchor, so going down is negative: pos 10, size 40 and
    // pivot y 0.25 give -(10 + 30) = -40.
    if (axis == 0)
        p.x = pos + size * child->pivot().x;
    else
        p.y = -(pos + size * (1 - child->pivot().y));
    child->SetAnchoredPosition(p);
}
