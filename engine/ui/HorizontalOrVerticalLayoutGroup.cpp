/*
 * Lays children out one after another along the main axis and aligns each on the cross axis.
 * SetLayout measures the children, works out the spare room, then places them; PreferredSize adds
 * up the same ChildSize values, so the size asked for and the layout agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/Axis.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform* child, int axis) const {
    return Controls(axis) ? LayoutUtility::GetPreferredSize(child, axis) : AxisOf(child->size(), axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    std::vector<RectTransform*> children = LayoutChildren();
    float total = 0;
    for (RectTransform* c : children)
        total = axis == mainAxis_ ? total + ChildSize(c, axis) : std::max(total, ChildSize(c, axis));
    // Sizes add up along the main axis, while the largest child decides the cross axis. Spacing
    // goes between children only.
    if (axis == mainAxis_ && children.size() > 1) total += spacing_ * static_cast<float>(children.size() - 1);
    return total + PaddingTotal(axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    std::vector<RectTransform*> children = LayoutChildren();
    if (!rt || children.empty()) return;
    const int a = mainAxis_, c = 1 - mainAxis_;
    Vector2 own = rt->size();

    // Sizes first: placing a child collapses its anchors, which would change a stretched size.
    std::vector<Vector2> sizes;
    float total = spacing_ * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        Vector2 s;
        SetAxis(s, a, ChildSize(child, a));
        SetAxis(s, c, ChildSize(child, c));
        total += AxisOf(s, a);
        sizes.push_back(s);
    }

    float available = AxisOf(own, a) - PaddingTotal(a);
    float extra = available - total;
    // Room is only handed out, never taken away: when the children overflow, share stays 0 and
    // they keep their sizes.
    bool expand = Expands(a) && extra > 0;
    float share = expand ? extra / static_cast<float>(children.size()) : 0;
    // Expanding uses up the spare room, so alignment moves the whole run only when it is off.
    float pos = PaddingStart(a) + (expand ? 0 : extra * AlignmentOnAxis(a));
    float crossAvailable = AxisOf(own, c) - PaddingTotal(c);

    for (size_t i = 0; i < children.size(); ++i) {
        float size = AxisOf(sizes[i], a);
        // Two children of 100 with spacing 10 in 400 units leave 190 spare, so each slot is 195
        // and the second starts at 205. A controlled child fills its slot; another is aligned
        // inside it.
        float slot = size + share;
        if (Controls(a)) size = slot;
        SetChildAlongAxis(children[i], a, pos + (slot - size) * AlignmentOnAxis(a), size);
        pos += slot + spacing_;

        float cross = AxisOf(sizes[i], c);
        // A controlled child never exceeds the cross space, whereas an uncontrolled one keeps its
        // size and may stick out.
        if (Controls(c)) cross = Expands(c) ? crossAvailable : std::min(cross, crossAvailable);
        SetChildAlongAxis(children[i], c, PaddingStart(c) + (crossAvailable - cross) * AlignmentOnAxis(c),
                          cross);
    }
}
