#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
template <class F>
void ForEachChildRect(RectTransform* rt, F f) {
    for (Transform* t : rt->transform->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        if (RectTransform* c = t->gameObject()->GetComponent<RectTransform>()) f(c);
    }
}

void Fit(RectTransform* rt) {
    if (auto* f = rt->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Apply();
}

void SyncAndFit(RectTransform* rt) {
    rt->SyncFromTransform();
    ForEachChildRect(rt, SyncAndFit);
    Fit(rt);
}

void Place(RectTransform* rt) {
    Fit(rt);
    if (auto* g = rt->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    ForEachChildRect(rt, Place);
    rt->MirrorToTransform();
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    SyncAndFit(root);
    Place(root);
}
