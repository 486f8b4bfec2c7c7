#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"

namespace {
// Resistance past an edge: the further the content is pulled, the less it follows.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it: 100 past the edge of a 400 view gives
    // (1 - 1 / 1.1375) * 400, about 48.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// Critically damped approach to target (the usual game-engine smoothing spring).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 for any positive step, so a long frame can't
    // make the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target lands on it with no speed left, so the spring doesn't
    // swing back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport : GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* v = viewRect();
    if (!content || !v) return {};
    Affine2D toView = v->localToScreen().Inverse() * content->localToScreen();
    Rect r = RectTransform::BoundsOf(content->rect(), toView);
    Bounds b{{r.x, r.y}, {r.x + r.w, r.y + r.h}};
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = AxisOf(view.size(), axis) - AxisOf(b.size(), axis);
        if (excess <= 0) continue;
        // Grow about the pivot so short content stays put rather than jumping to an edge.
        float p = AxisOf(content->pivot(), axis);
        SetAxis(b.min, axis, AxisOf(b.min, axis) - excess * p);
        SetAxis(b.max, axis, AxisOf(b.max, axis) + excess * (1 - p));
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min = c.min + delta;
    c.max = c.max + delta;
    if (horizontal) {
        // Content from 20 to 620 in a view from 0 to 300 leaves a gap of 20 on the left, so the
        // offset is -20. ContentBounds is at least as wide as the view, so both edges can't show a
        // gap at once.
        if (c.min.x > view.min.x)
            offset.x = view.min.x - c.min.x;
        else if (c.max.x < view.max.x)
            offset.x = view.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < view.max.y)
            offset.y = view.max.y - c.max.y;
        else if (c.min.y > view.min.y)
            offset.y = view.min.y - c.min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    if (!horizontal) p.x = content->anchoredPosition().x;
    if (!vertical) p.y = content->anchoredPosition().y;
    content->SetAnchoredPosition(p);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    float hidden = AxisOf(c.size(), axis) - AxisOf(view.size(), axis);
    float offset = AxisOf(view.min, axis) - AxisOf(c.min, axis);
    // With nothing hidden the ratio would divide by zero, so the answer is one end or the other.
    if (hidden <= 0) return offset > 0.001f ? 1.0f : 0.0f;
    // With the view's minimum at 0, the content's at -150 and 300 hidden, this gives 0.5. Past an
    // edge the value leaves 0..1.
    return offset / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float v, int axis) {
    if (!content) return;
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    float hidden = AxisOf(c.size(), axis) - AxisOf(view.size(), axis);
    float targetMin = AxisOf(view.min, axis) - v * hidden;
    Vector2 p = content->anchoredPosition();
    SetAxis(p, axis, AxisOf(p, axis) + targetMin - AxisOf(c.min, axis));
    content->SetAnchoredPosition(p);
    SetAxis(velocity, axis, 0);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a glide at once, even if no drag follows.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    // From the press, not from where the threshold was crossed: the content stays under the finger.
    if (!content || !v || !v->ScreenPointToLocal(e.pressPosition, &pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vector2 local;
    if (!dragging_ || !viewRect()->ScreenPointToLocal(e.position, &local)) return;
    Vector2 p = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(p - content->anchoredPosition());
    p = p + offset;
    if (movementType == MovementType::Elastic) {
        Vector2 view = ViewBounds().size();
        if (offset.x != 0) p.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) p.y -= RubberDelta(offset.y, view.y);
    }
    SetContentAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Further OnDrag calls of the same gesture are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    if (dt > 0 && !dragging_) {
        Vector2 offset = CalculateOffset({});
        if (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0) {
            Vector2 p = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float v = AxisOf(velocity, axis);
                float off = AxisOf(offset, axis);
                if (movementType == MovementType::Elastic && off != 0) {
                    float cur = AxisOf(p, axis);
                    SetAxis(p, axis, SmoothDamp(cur, cur + off, v, elasticity, dt));
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    SetAxis(p, axis, AxisOf(p, axis) + v * dt);
                } else {
                    v = 0;
                }
                SetAxis(velocity, axis, v);
            }
            if (movementType == MovementType::Clamped)
                p = p + CalculateOffset(p - content->anchoredPosition());
            SetContentAnchoredPosition(p);
        }
    }
    if (dt > 0 && dragging_ && inertia && hasPrev_) {
        Vector2 fresh = (content->anchoredPosition() - prevPosition_) / dt;
        float k = Mathf::Clamp01(dt * 10);
        velocity = velocity + (fresh - velocity) * k;
    }
    Bounds view = ViewBounds(), c = ContentBounds();
    if (!hasPrev_ || !(view == prevView_) || !(c == prevContent_) ||
        !(content->anchoredPosition() == prevPosition_)) {
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevView_ = view;
        prevContent_ = c;
        prevPosition_ = content->anchoredPosition();
        hasPrev_ = true;
    }
}
