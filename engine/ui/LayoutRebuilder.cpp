#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
// The active children that need the pass: those marked or leading to a mark, and all of them
// when this object's rectangle (their parent rectangle) is not the one they were placed in.
template <class F>
void ForEachChildToRedo(RectTransform* rt, const Rect& own, F f) {
    for (Transform* t : rt->transform->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        RectTransform* c = t->gameObject()->GetComponent<RectTransform>();
        if (c && (c->dirty() || c->childDirty() || !c->MirroredIn(own))) f(c);
    }
}

void Fit(RectTransform* rt) {
    if (auto* f = rt->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Apply();
}

void SyncAndFit(RectTransform* rt, Vector2 parentSize) {
    rt->SyncFromTransform();
    Rect own = rt->RectIn(parentSize);
    ForEachChildToRedo(rt, own, [&](RectTransform* c) { SyncAndFit(c, {own.w, own.h}); });
    Fit(rt);
}

// parentRect: the parent's rectangle in its own space, known from the walk above. The marks are
// taken off first: what the pass itself changes here is marked again and looked at next pass.
void Place(RectTransform* rt, const Rect& parentRect) {
    rt->ClearDirty();
    Fit(rt);
    if (auto* g = rt->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    Rect own = rt->RectIn({parentRect.w, parentRect.h});
    ForEachChildToRedo(rt, own, [&](RectTransform* c) { Place(c, own); });
    rt->MirrorToTransform(parentRect);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    RectTransform* parent = root->parentRect();
    Rect parentRect = parent ? parent->rect() : Rect{};
    if (!root->dirty() && !root->childDirty() && root->MirroredIn(parentRect)) return;
    SyncAndFit(root, {parentRect.w, parentRect.h});
    Place(root, parentRect);
}
