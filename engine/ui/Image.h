#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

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

    // No texture: a plain coloured rectangle.
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s);
    Type type() const { return type_; }
    void SetType(Type v) { Set(type_, v); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod v) { Set(fillMethod_, v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v) { Set(fillOrigin_, v); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { Set(fillClockwise_, v); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { Set(fillAmount_, v); }
    // Sliced: draw the middle patch.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { Set(fillCenter_, v); }
    // Simple and filled: fit the sprite's shape inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { Set(preserveAspect_, v); }

    bool hasSprite() const { return sprite_.texture != nullptr; }
    // Resizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const override;
    Vector2 PreferredSize() const override;

private:
    // The geometry in the rectangle's own space, kept while the look, the rectangle and the pivot
    // stay the same.
    struct Mesh {
        bool valid = false;
        uint32_t look = 0;
        Rect rect;
        Vector2 pivot;
        std::vector<Vertex2D> verts;
        std::vector<uint32_t> idx;
    };
    void BuildMesh(const Rect& rect, Vector2 pivot) const;
    mutable Mesh mesh_;
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};
