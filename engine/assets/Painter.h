#pragma once
#include <functional>
#include <vector>

#include "engine/assets/AlphaMask.h"
#include "engine/assets/PixelImage.h"
#include "engine/math/Vector.h"

// Anti-aliased vector drawing onto a PixelImage. Shapes are signed distance functions (negative
// inside) with a bounding box, so fills, strokes, glows and soft shadows all come from the same
// description and every edge gets one pixel of smooth coverage.
class Painter {
public:
    using Sdf = std::function<float(float x, float y)>;
    struct Shape {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds
        Sdf sdf;
        // How fast the distance can change per pixel (1 for true distances). Drawing skips whole
        // blocks of pixels that the distance proves to be wholly inside or outside.
        float lipschitz = 1.0f;
    };
    // Straight-alpha colour at a point.
    using Paint = std::function<Color(float x, float y)>;
    struct Stop {
        float t;
        Color c;
    };

    explicit Painter(PixelImage& target) : img_(target) {}

    // Shapes.
    static Shape Circle(float cx, float cy, float r);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape RoundRect(float x, float y, float w, float h, float r);
    static Shape Capsule(Vector2 a, Vector2 b, float r);
    static Shape Polygon(std::vector<Vector2> pts);
    static Shape Star(float cx, float cy, float rOuter, float rInner, int points, float rotationDeg = -90);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Grow(Shape a, float r);  // negative shrinks
    static Shape Moved(Shape a, float dx, float dy);
    // Rotated by `deg` about (cx, cy).
    static Shape Rotated(Shape a, float deg, float cx, float cy);

    // Paints.
    static Paint Solid(Color c);
    static Paint Linear(Vector2 from, Vector2 to, std::vector<Stop> stops);
    static Paint Radial(Vector2 centre, float radius, std::vector<Stop> stops);
    static Color Gradient(const std::vector<Stop>& stops, float t);

    // Drawing. `opacity` scales the paint's alpha.
    void Fill(const Shape& s, const Paint& p, float opacity = 1.0f);
    void Fill(const Shape& s, Color c, float opacity = 1.0f) { Fill(s, Solid(c), opacity); }
    // A line of `width` centred on the shape's outline.
    void Stroke(const Shape& s, float width, const Paint& p, float opacity = 1.0f);
    void Stroke(const Shape& s, float width, Color c, float opacity = 1.0f) {
        Stroke(s, width, Solid(c), opacity);
    }
    // A soft copy of the shape: a blurred drop shadow when offset, a glow when not. `blur` is the
    // half-width of the soft edge in pixels.
    void Shadow(const Shape& s, Vector2 offset, float blur, Color c);
    // Paints `p` through a coverage mask placed with its top-left corner at (x, y).
    void FillMask(const AlphaMask& m, float x, float y, const Paint& p, float opacity = 1.0f);
    // Paints `p` only where the image already has coverage (keeps the image's alpha).
    void Overlay(const Paint& p, float opacity = 1.0f);
    // Calls fn for every pixel centre and stores its colour (backgrounds, procedural fills).
    void Generate(const std::function<Color(float x, float y)>& fn);

    // Colour helpers (inline: generators call them for every pixel).
    static Color Hex(uint32_t rgb, float a = 1.0f) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
    static Color Hsv(float hDeg, float s, float v, float a = 1.0f);
    static Color Mix(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Multiplies rgb by f (f > 1 lightens towards white).
    static Color Shade(const Color& c, float f) {
        if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
        float t = f - 1.0f < 1.0f ? f - 1.0f : 1.0f;
        return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    }
    static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

private:
    // Calls px(x, y, d) for each pixel whose distance d lies within [lo, hi], and full(x, y) for
    // each pixel of a block whose distances all lie below lo.
    template <class Partial, class Full>
    void Blocks(const Shape& s, float pad, float lo, float hi, Partial partial, Full full);
    PixelImage& img_;
};
