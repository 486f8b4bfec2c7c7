#pragma once
#include "engine/math/Vector.h"
#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/RectTransform.h"

// Something drawn in a RectTransform: an Image or a Text. A graphic with raycastTarget is what the
// pointer hits; the hit goes to the handlers on it or on its parents.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        DrawChanged();
    }

    RectTransform* rectTransform() const;

    // A colour multiplied in at drawing, set by a Selectable's press and disabled states so the
    // game's own colour stays untouched.
    void SetTint(Color tint) {
        if (tint == tint_) return;
        tint_ = tint;
        DrawChanged();
    }
    Color tint() const { return tint_; }

    // Appends this graphic drawn in `rect` (its RectTransform's own rectangle) placed by toScreen,
    // faded by the groups' alpha.
    virtual void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen,
                          float alpha) const = 0;
    // The size the content asks for (layout groups and size fitters read it).
    virtual Vector2 PreferredSize() const { return {}; }
    // Populate through a copy kept of what it appended last time, reused while the rectangle, the
    // placing, the alpha and this graphic's own values stay the same.
    void Draw(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const;

protected:
    Color DrawColor(float alpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alpha};
    }
    // Something only drawn changed (a colour): the layout stays, the draw is redone.
    void DrawChanged();
    // A value that may change the graphic's size as well as its look changed.
    void LookChanged() {
        drawn_.valid = false;
        ++lookVersion_;
        MarkLayoutDirty(this);
    }
    // Counts the look's changes (what a graphic keeps of its own geometry is good while it holds).
    uint32_t lookVersion() const { return lookVersion_; }
    template <class T>
    void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        LookChanged();
    }

private:
    // What Populate appended last time, and what it was given.
    struct Drawn {
        bool valid = false;
        Rect rect;
        Affine2D toScreen;
        float alpha = 0;
        DrawList2D list;
    };
    Color color_ = Color::white();
    Color tint_ = Color::white();
    uint32_t lookVersion_ = 0;
    mutable Drawn drawn_;
};
