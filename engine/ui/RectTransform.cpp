/*
 * Works out a rectangle's size and transforms from its anchors, pivot, offset and parent, and
 * tracks what has changed. One static counter serves all rectangles: size() and localToScreen()
 * reuse their last answer until it moves, so a change to one rectangle makes the others recompute
 * too. MarkDirty also leaves a trail of marks up the parents for the layout pass to follow. That
 * pass must call SyncFromTransform before MirrorToTransform, which overwrites the position a move
 * would be read from.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Axis.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform::~RectTransform() {
    ++changes_;
    // Unregisters only while this is still the observer, so another one set since is left in
    // place.
    if (transform && transform->observer() == this) transform->SetObserver(nullptr);
}

const RectTransform::Parts& RectTransform::parts() const {
    // The count stored in parts_ starts at all ones, which forces the first lookup; after that the
    // components are searched for again only when the object's count differs.
    if (parts_.at != gameObject->componentChanges()) {
        parts_.graphics = gameObject->GetComponents<Graphic>();
        parts_.group = GetComponent<CanvasGroup>();
        parts_.rectMask = GetComponent<RectMask2D>();
        parts_.mask = GetComponent<Mask>();
        parts_.at = gameObject->componentChanges();
    }
    return parts_;
}

void RectTransform::MarkDirty() {
    ++changes_;
    dirty_ = true;
    // A parent already leading to a dirty child has the mark on all its own parents too.
    for (Transform* t = transform ? transform->parent() : nullptr; t; t = t->parent()) {
        auto* p = t->gameObject()->GetComponent<RectTransform>();
        // The trail also ends at a parent without a RectTransform, just where parentRect() returns
        // null.
        if (!p || p->childDirty_) break;
        p->childDirty_ = true;
    }
}

void MarkLayoutDirty(const Component* c) {
    if (auto* rt = c->GetComponent<RectTransform>())
        rt->MarkDirty();
    else
        RectTransform::CountChange();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and holds the upper-right one: at position 0, size 100 and pivot
    // 0.5, going from -50 to -30 gives size 80 and position 10, so the far edge stays at 50.
    Vector2 delta = v - offsetMin();
    SetSizeDelta(sizeDelta_ - delta);
    SetAnchoredPosition(anchoredPosition_ + Mul(delta, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The reverse of SetOffsetMin: the same rectangle taken from 50 to 70 gets size 120 and
    // position 10, and its lower edge stays at -50.
    Vector2 delta = v - offsetMax();
    SetSizeDelta(sizeDelta_ + delta);
    SetAnchoredPosition(anchoredPosition_ + Mul(delta, pivot_));
}

void RectTransform::Stretch(Vector2 min, Vector2 max) {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetAnchoredPosition({});
    SetSizeDelta({});
    // Each offset setter holds the opposite corner, so the second call does not undo the first:
    // min {10, 10} and max {-10, -10} end with a sizeDelta of {-20, -20}.
    SetOffsetMin(min);
    SetOffsetMax(max);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* p = parentRect();
    float parentSize = p ? AxisOf(p->size(), axis) : 0.0f;
    Vector2 d = sizeDelta_;
    // Takes off what the anchors already span: for size 300 in a parent of 400 with anchors at
    // 0.25 and 0.75, the span is 200 and the delta 100.
    SetAxis(d, axis, size - parentSize * (AxisOf(anchorMax_, axis) - AxisOf(anchorMin_, axis)));
    SetSizeDelta(d);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    Vector2 s = SizeIn(parentSize);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::PivotPositionIn(const Rect& pr) const {
    Vector2 span = anchorMax_ - anchorMin_;
    // The reference point lies at the pivot's fraction of the anchors' span: with pr.x -200, width
    // 400, anchors 0 to 1 and pivot 0.25 it is -200 + 100 = -100.
    Vector2 ref{pr.x + pr.w * (anchorMin_.x + span.x * pivot_.x),
                pr.y + pr.h * (anchorMin_.y + span.y * pivot_.y)};
    return ref + anchoredPosition_;
}

Affine2D RectTransform::LocalToParentIn(const Rect& parentRect) const {
    const Vector3& s = transform->localScale();
    float rz = 0.0f;
    const Quaternion& q = transform->localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0) rz = q.eulerAngles().z;
    return Affine2D::TRS(PivotPositionIn(parentRect), rz, {s.x, s.y});
}

Rect RectTransform::parentRectInParentSpace() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::size() const {
    // Holds only because Assign counts every change to the fields read here; a write that bypassed
    // it would leave a stale size.
    if (sizeAt_ == changes_) return size_;
    RectTransform* p = parentRect();
    size_ = SizeIn(p ? p->size() : Vector2{});
    sizeAt_ = changes_;
    return size_;
}

Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    return RectIn(p ? p->size() : Vector2{});
}

Vector2 RectTransform::localPivotPosition() const {
    return PivotPositionIn(parentRectInParentSpace());
}

Affine2D RectTransform::localToParent() const {
    return LocalToParentIn(parentRectInParentSpace());
}

Affine2D RectTransform::localToScreen() const {
    if (toScreenAt_ == changes_) return toScreen_;
    Affine2D m = localToParent();
    // Each parent multiplies from the left, since m already maps into that parent's space and has
    // to be applied first.
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) m = p->localToParent() * m;
    toScreen_ = m;
    toScreenAt_ = changes_;
    return m;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2* local) const {
    Affine2D m = localToScreen();
    // On failure *local is not written; ContainsScreenPoint relies on && to avoid reading it then.
    if (!m.invertible()) return false;
    *local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, &local) && rect().Contains(local);
}

Rect RectTransform::ScreenBounds() const {
    return BoundsOf(rect(), localToScreen());
}

Rect RectTransform::BoundsOf(const Rect& r, const Affine2D& m) {
    Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                          m.Apply({r.x, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenCenter() const {
    Rect r = rect();
    return localToScreen().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

void RectTransform::SyncFromTransform() {
    const Vector3& lp = transform->localPosition();
    // Adds the move rather than copying the position: mirrored at 100 and now at 130 shifts
    // anchoredPosition by 30. Before the first mirror there is nothing to compare with, so the
    // Transform's position is ignored.
    if (hasMirror_ && (lp.x != mirrored_.x || lp.y != mirrored_.y))
        SetAnchoredPosition(anchoredPosition_ + Vector2{lp.x - mirrored_.x, lp.y - mirrored_.y});
}

void RectTransform::MirrorToTransform(const Rect& parentRect) {
    mirrored_ = PivotPositionIn(parentRect);
    mirroredIn_ = parentRect;
    // Starts from the current position so that z survives; only x and y mirror the pivot.
    Vector3 lp = transform->localPosition();
    lp.x = mirrored_.x;
    lp.y = mirrored_.y;
    transform->SetLocalPositionQuietly(lp);
    hasMirror_ = true;
}
