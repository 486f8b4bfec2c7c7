/*
 * Shared helpers for layout groups: choosing the children that take part, reading the alignment,
 * and writing one axis of a child at a time.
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
    int i = static_cast<int>(childAlignment);
    // The anchor value counts across rows of three: 5 gives column 2 and row 1, so 1 across and
    // 0.5 down.
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // With both anchors at one point, sizeDelta is the child's actual size.
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    SetAxis(child->sizeDelta, axis, size);
    // Positions refer to the pivot and y points up: pos 10, size 40 and pivot 0.5 give y = -30.
    if (axis == 0)
        child->anchoredPosition.x = pos + size * child->pivot.x;
    else
        child->anchoredPosition.y = -(pos + size * (1 - child->pivot.y));
}
