#pragma once
#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

// A view onto a content rectangle larger than itself (a child of the viewport), moved by dragging.
// When released it glides on (inertia, slowing by decelerationRate per second) and, past an edge,
// is pulled back (Elastic, over `elasticity` seconds) or is never let past (Clamped). The
// normalized position runs 0..1 from left to right and from bottom to top.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;                 // canvas units per second
    UIEvent<Vector2> onValueChanged;  // the normalized position after it moved

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect() const;
    Bounds ViewBounds() const;
    // The content's rectangle in the viewport's space, widened to the view where it is smaller.
    Bounds ContentBounds() const;
    // How far the content, moved by delta, would have to move back to stay within the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float v, int axis);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    bool hasPrev_ = false;
    Vector2 prevPosition_;
    Bounds prevView_, prevContent_;
};
