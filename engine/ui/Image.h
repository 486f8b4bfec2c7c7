#pragma once
#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"

// A sprite (or a plain colour without one) drawn in the rectangle: stretched, nine-sliced by the
// sprite's border, tiled at the sprite's size, or filled part way (a bar or a clock-hand sweep).
// One sprite pixel is one canvas unit.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    Sprite sprite;  // no texture: a plain coloured rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool fillCenter = true;       // sliced: draw the middle patch
    bool preserveAspect = false;  // simple and filled: fit the sprite's shape inside the rectangle

    bool hasSprite() const { return sprite.texture != nullptr; }
    // Resizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const override;
    Vector2 PreferredSize() const override;
};
