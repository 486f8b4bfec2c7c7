#include "engine/ui/CanvasGroup.h"

namespace {
// Calls f on each enabled group from t upwards until f returns false or a group ignores its parents.
template <class F>
void ForEachGroup(const Transform* t, F f) {
    for (; t; t = t->parent()) {
        CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!f(*g) || g->ignoreParentGroups()) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const Transform* t) {
    float a = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}
