/*
 * Answers layout queries from an object's enabled components, with a LayoutElement taking
 * precedence over the layout group and graphics.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/Axis.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    if (auto* le = rt->GetComponent<LayoutElement>(); le && le->enabled()) {
        float v = axis == 0 ? le->preferredWidth() : le->preferredHeight();
        // Zero counts as set and wins; a negative value falls through to the group and graphics.
        if (v >= 0) return v;
    }
    // The largest request wins, not the sum: a group asking 120 and a graphic asking 150 give 150.
    float best = 0;
    if (auto* g = rt->GetComponent<LayoutGroup>(); g && g->enabled()) best = g->PreferredSize(axis);
    for (Graphic* gr : rt->gameObject->GetComponents<Graphic>())
        if (gr->enabled()) best = std::max(best, AxisOf(gr->PreferredSize(), axis));
    return best;
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le && le->enabled() && le->ignoreLayout();
}
