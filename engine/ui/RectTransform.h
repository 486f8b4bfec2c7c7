#pragma once
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Affine2D.h"

class CanvasGroup;
class Graphic;
class Mask;
class RectMask2D;

// The rectangle of a UI object, placed relative to its parent's rectangle: the anchors mark a
// point or a stretch of the parent, the pivot is the point of this rectangle that sits at
// anchoredPosition from the anchors, and sizeDelta is what the size adds to the anchors' span.
// The object's Transform supplies scale and rotation about z; its local position mirrors the
// pivot's place in the parent (screen pixels for world positions, as on an overlay canvas).
//
// Every change the layout reads (these values, the Transform's, the object's children, active flag
// and components, and what its graphics and layout components draw or ask for) marks the object
// dirty and its parents as holding a dirty child, so the layout pass and the draw pass redo only
// what changed.
class RectTransform : public Component, public TransformObserver {
public:
    ~RectTransform() override;

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { Assign(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Assign(anchorMax_, v); }
    void SetPivot(Vector2 v) { Assign(pivot_, v); }
    void SetAnchoredPosition(Vector2 v) { Assign(anchoredPosition_, v); }
    void SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); }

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
    // True when the last pass placed this object in a parent rectangle equal to parentRect.
    bool MirroredIn(const Rect& parentRect) const { return hasMirror_ && mirroredIn_ == parentRect; }

    // The enabled and disabled graphics on this object, in the order they were added, and its
    // group and masks (null when none), as the draw pass and the hit test read them.
    const std::vector<Graphic*>& graphics() const { return parts().graphics; }
    CanvasGroup* canvasGroup() const { return parts().group; }
    RectMask2D* rectMask() const { return parts().rectMask; }
    Mask* mask() const { return parts().mask; }

    // Marks this object for the next layout and draw (its whole branch is redone) and its parents
    // as leading to it.
    void MarkDirty();
    void OnTransformChanged() override { MarkDirty(); }
    // What the layout pass reads and clears: this object changed / something below it changed.
    bool dirty() const { return dirty_; }
    bool childDirty() const { return childDirty_; }
    void ClearDirty() { dirty_ = childDirty_ = false; }
    // Counts every mark anywhere, and every change that only alters what is drawn; a draw pass
    // that saw the same count may reuse what it drew.
    static uint64_t changes() { return changes_; }
    static void CountChange() { ++changes_; }

private:
    void Assign(Vector2& field, Vector2 v) {
        if (field == v) return;
        field = v;
        MarkDirty();
    }
    Rect parentRectInParentSpace() const;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 mirrored_;
    Rect mirroredIn_;
    bool hasMirror_ = false;
    // size() and localToScreen() as they were at a count of changes.
    mutable Vector2 size_;
    mutable uint64_t sizeAt_ = ~uint64_t{0};
    mutable Affine2D toScreen_;
    mutable uint64_t toScreenAt_ = ~uint64_t{0};
    // The object's components the draw pass reads, looked up again when they change.
    struct Parts {
        uint64_t at = ~uint64_t{0};  // the object's count of component changes when looked up
        std::vector<Graphic*> graphics;
        CanvasGroup* group = nullptr;
        RectMask2D* rectMask = nullptr;
        Mask* mask = nullptr;
    };
    const Parts& parts() const;
    mutable Parts parts_;
    bool dirty_ = true;
    bool childDirty_ = false;
    static inline uint64_t changes_ = 0;
};

// Marks the object of c dirty for the layout and the draw (only counts a change when it has no
// RectTransform).
void MarkLayoutDirty(const Component* c);
// Sets field to v, marking c's object dirty when the value changes.
template <class T>
void SetAndMark(const Component* c, T& field, const T& v) {
    if (field == v) return;
    field = v;
    MarkLayoutDirty(c);
}
