#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Affine2D.h"

// The rectangle of a UI object, placed relative to its parent's rectangle: the anchors mark a
// point or a stretch of the parent, the pivot is the point of this rectangle that sits at
// anchoredPosition from the anchors, and sizeDelta is what the size adds to the anchors' span.
// The object's Transform supplies scale and rotation about z; its local position mirrors the
// pivot's place in the parent (screen pixels for world positions, as on an overlay canvas).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Edges relative to the anchors: lower-left and upper-right corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors at the parent's corners and the given insets (left/bottom, right/top as offsets).
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    // Changes the size along one axis without moving the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The parent's RectTransform, or null at a root.
    RectTransform* parentRect() const;
    // This rectangle in its own space, origin at the pivot.
    Rect rect() const;
    Vector2 size() const;
    // The pivot's place in the parent's space (origin at the parent's pivot).
    Vector2 localPivotPosition() const;
    Affine2D localToParent() const;
    Affine2D localToScreen() const;
    // The same, given the parent's rectangle (a tree walk that already knows it skips the climb).
    Vector2 SizeIn(Vector2 parentSize) const;
    Rect RectIn(Vector2 parentSize) const;
    Vector2 PivotPositionIn(const Rect& parentRect) const;
    Affine2D LocalToParentIn(const Rect& parentRect) const;

    // False when the rectangle is squashed flat and has no inverse.
    bool ScreenPointToLocal(Vector2 screen, Vector2* local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Axis-aligned bounds of the four corners on the screen.
    Rect ScreenBounds() const;
    // Axis-aligned bounds of a local rectangle mapped by m.
    static Rect BoundsOf(const Rect& local, const Affine2D& m);
    Vector2 ScreenCenter() const;

    // The layout pass keeps Transform::localPosition and the pivot in step: a move made through
    // the Transform since the last pass is taken into anchoredPosition, then the mirror is
    // rewritten.
    void SyncFromTransform();
    void MirrorToTransform(const Rect& parentRect);

private:
    Rect parentRectInParentSpace() const;
    Vector2 mirrored_;
    bool hasMirror_ = false;
};
