#pragma once
#include "engine/math/Vector.h"
#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Affine2D.h"

class RectTransform;

// Something drawn in a RectTransform: an Image or a Text. A graphic with raycastTarget is what the
// pointer hits; the hit goes to the handlers on it or on its parents.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    const Color& color() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        RectTransformChanges();
    }

    RectTransform* rectTransform() const;

    // A colour multiplied in at drawing, set by a Selectable's press and disabled states so the
    // game's own colour stays untouched.
    void SetTint(Color tint) {
        if (tint == tint_) return;
        tint_ = tint;
        RectTransformChanges();
    }
    Color tint() const { return tint_; }

    // Appends this graphic drawn in `rect` (its RectTransform's own rectangle) placed by toScreen,
    // faded by the groups' alpha.
    virtual void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen,
                          float alpha) const = 0;
    // The size the content asks for (layout groups and size fitters read it).
    virtual Vector2 PreferredSize() const { return {}; }

protected:
    Color DrawColor(float alpha) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alpha};
    }
    // Something only drawn changed (a colour): the layout stays, the draw is redone.
    static void RectTransformChanges();

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
};
