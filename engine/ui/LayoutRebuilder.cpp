/*
 * Runs two recursive walks over the active rectangles below a root. SyncAndFit goes first, so that
 * fitted sizes are ready before Place lets groups read them.
 */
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
    // Fitted after its children, whose sizes it may depend on.
    Fit(rt);
}

// parentRect: the parent's rectangle in its own space, known from the walk above.
void Place(RectTransform* rt, const Rect& parentRect) {
    // Fitted again because the parent's group may have resized it since the first walk.
    Fit(rt);
    if (auto* g = rt->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    // Read only after the parent's group has placed this rectangle, since the children are
    // resolved against it.
    Rect own = rt->RectIn({parentRect.w, parentRect.h});
    ForEachChildRect(rt, [&](RectTransform* c) { Place(c, own); });
    rt->MirrorToTransform(parentRect);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    SyncAndFit(root);
    RectTransform* parent = root->parentRect();
    Place(root, parent ? parent->rect() : Rect{});
}
