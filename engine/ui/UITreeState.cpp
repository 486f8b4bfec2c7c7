/*
 * Enter makes one step down a canvas tree: it copies the parent's state, then replaces what the
 * object changes. Clipping moves one level at a time, the parent's childClip becoming the object's
 * own clip.
 */
#include "engine/ui/UITreeState.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

bool UITreeState::Enter(const UITreeState& parent, GameObject* go, UITreeState* out) {
    if (!go || !go->activeSelf() || go->isDestroyed()) return false;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return false;
    UITreeState s = parent;
    s.rect = rt;
    // A root's parent rectangle is empty; below it the parent's is already known.
    Rect parentRect = parent.rect ? parent.localRect : Rect{};
    s.localRect = rt->RectIn({parentRect.w, parentRect.h});
    s.toScreen = parent.toScreen * rt->LocalToParentIn(parentRect);
    s.clipped = parent.childClipped;
    s.clip = parent.childClip;
    if (auto* g = rt->canvasGroup(); g && g->enabled()) {
        // With a parent alpha of 0.5 and a group alpha of 0.5 the result is 0.25, or 0.5 when the
        // group ignores its parents.
        s.alpha = g->ignoreParentGroups() ? g->alpha() : parent.alpha * g->alpha();
        s.blocksRaycasts = (g->ignoreParentGroups() || parent.blocksRaycasts) && g->blocksRaycasts;
    }
    if (auto* m = rt->rectMask(); m && m->enabled()) {
        // A rotated mask clips to its bounds on screen, not to its exact shape.
        Rect own = RectTransform::BoundsOf(s.localRect, s.toScreen);
        s.childClip = s.clipped ? Intersect(s.clip, own) : own;
        s.childClipped = true;
    }
    *out = s;
    return true;
}

Rect UITreeState::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a zero size, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool UITreeState::Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
