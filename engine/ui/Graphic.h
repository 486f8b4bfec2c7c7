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
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // A colour multiplied in at drawing, set by a Selectable's press and disabled states so the
    // game's own colour stays untouched.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    // Appends this graphic drawn in `rect` (its RectTransform's own rectangle) placed by toScreen,
    // faded by the groups' alpha.
    virtual void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen,
                          float alpha) const = 0;
    // The size the content asks for (layout groups and size fitters read it).
    virtual Vector2 PreferredSize() const { return {}; }

protected:
    Color DrawColor(float alpha) const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
    }

private:
    Color tint_ = Color::white();
};
