#pragma once
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"

// A float RGBA picture being painted. Pixels are stored premultiplied by alpha so that blending,
// blurring and scaling need no special cases; ToTexture turns them into straight RGBA8.
// Coordinates are pixels with the origin at the top-left corner, y down, like Texture2D rows.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int w, int h, Color fill = Color::clear());

    int width = 0;
    int height = 0;
    std::vector<Color> px;  // premultiplied

    Color& At(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    const Color& At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }

    // Source-over of a straight-alpha colour with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage) {
        float a = c.a * coverage;
        if (a > 0.0f) Over(At(x, y), {c.r * a, c.g * a, c.b * a, a});
    }
    // Source-over of a premultiplied colour.
    static void Over(Color& d, const Color& s) {
        float k = 1.0f - s.a;
        d.r = s.r + d.r * k;
        d.g = s.g + d.g * k;
        d.b = s.b + d.b * k;
        d.a = s.a + d.a * k;
    }
    // Straight colour at a pixel.
    Color Get(int x, int y) const;
    // Bilinear straight colour; wraps horizontally when wrapX, else clamps.
    Color Sample(float x, float y, bool wrapX = false) const;
    // Draws another image over this one at (x, y).
    void Draw(const PixelImage& src, int x, int y, float opacity = 1.0f);
    // Box-filtered copy at another size.
    PixelImage Resized(int w, int h) const;

    Texture2D ToTexture(const std::string& name) const;
    static PixelImage FromTexture(const Texture2D& tex);
};
