/*
 * Draws smooth-edged shapes by evaluating a distance function at pixel centres and turning the
 * distance into coverage. The shape makers return bounds plus a closure, and the combining
 * functions wrap the closures of the shapes they are given. Fill, Stroke and Shadow pass a shape
 * to Blocks, which picks the pixels worth visiting and calls back to blend them into img_.
 * FillMask, Overlay and Generate loop over pixels themselves. Paints give straight-alpha colours,
 * while img_ holds premultiplied ones, so each write has to convert.
 */
#include "engine/assets/Painter.h"

#include <algorithm>
#include <cmath>

namespace {
float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects the point onto the line and clamps the position h to the segment's ends. From (0, 0) to
// (10, 0), the point (13, 4) gives h = 1.3, clamped to 1, and a distance of 5. A segment of zero
// length counts as the single point a.
float SegmentDistance(float px, float py, Vector2 a, Vector2 b) {
    float bax = b.x - a.x, bay = b.y - a.y;
    float pax = px - a.x, pay = py - a.y;
    float den = bax * bax + bay * bay;
    float h = den > 0 ? std::clamp((pax * bax + pay * bay) / den, 0.0f, 1.0f) : 0.0f;
    return Len(pax - bax * h, pay - bay * h);
}

struct Box {
    int x0, y0, x1, y1;
};
// The result is half-open (x1 and y1 are excluded) and cut to the image, so callers can index
// pixels without further checks. A shape wholly off the image gives an end at or before its start,
// and the loops do nothing.
Box Clip(const PixelImage& img, float x0, float y0, float x1, float y1, float pad) {
    return {std::max(0, static_cast<int>(std::floor(x0 - pad))),
            std::max(0, static_cast<int>(std::floor(y0 - pad))),
            std::min(img.width, static_cast<int>(std::ceil(x1 + pad))),
            std::min(img.height, static_cast<int>(std::ceil(y1 + pad)))};
}
}  // namespace

Painter::Shape Painter::Circle(float cx, float cy, float r) {
    return {cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return Len(x - cx, y - cy) - r; }};
}

Painter::Shape Painter::Ellipse(float cx, float cy, float rx, float ry) {
    float k = std::min(rx, ry);
    return {cx - rx, cy - ry, cx + rx, cy + ry,
            [=](float x, float y) {
                // Scaling by the radii turns the edge into l = 1. With rx = 10, a point 12 right
                // of the centre has l = 1.2 and g = 0.12, which gives 0.2 * 1.2 / 0.12 = 2, the
                // exact distance there.
                float dx = (x - cx) / rx, dy = (y - cy) / ry;
                float l = Len(dx, dy);
                // First-order distance: the implicit value over its gradient length.
                float g = Len(dx / rx, dy / ry);
                // The gradient vanishes at the centre, where the nearest edge is the shorter
                // radius away.
                return g > 1e-6f ? (l - 1.0f) * l / g : -k;
            },
            // The estimate strays from the true distance by up to the axis ratio.
            1.2f * std::max(rx, ry) / std::max(1e-3f, k)};
}

// Limiting r to half the shorter side keeps hx and hy from going negative: a 20 by 10 box with r =
// 50 gets r = 5, hx = 5, hy = 0, which is a capsule. The closure measures from that inner
// rectangle, with one term for points beyond it and one for points within.
Painter::Shape Painter::RoundRect(float x, float y, float w, float h, float r) {
    r = std::min({r, w * 0.5f, h * 0.5f});
    float cx = x + w * 0.5f, cy = y + h * 0.5f, hx = w * 0.5f - r, hy = h * 0.5f - r;
    return {x, y, x + w, y + h, [=](float px, float py) {
                float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            }};
}

Painter::Shape Painter::Capsule(Vector2 a, Vector2 b, float r) {
    return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
            [=](float x, float y) { return SegmentDistance(x, y, a, b) - r; }};
}

// The outline closes by itself from the last point to the first. Where it overlaps itself, the
// even-odd rule decides what is inside. An empty list leaves the bounds inverted, so nothing is
// drawn.
Painter::Shape Painter::Polygon(std::vector<Vector2> pts) {
    Shape s;
    s.x0 = s.y0 = 1e9f;
    s.x1 = s.y1 = -1e9f;
    for (auto& p : pts) {
        s.x0 = std::min(s.x0, p.x);
        s.y0 = std::min(s.y0, p.y);
        s.x1 = std::max(s.x1, p.x);
        s.y1 = std::max(s.y1, p.y);
    }
    // The closure takes over the points, so the bounds have to be worked out before this move.
    s.sdf = [pts = std::move(pts)](float x, float y) {
        size_t n = pts.size();
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 &a = pts[j], &b = pts[i];
            d = std::min(d, SegmentDistance(x, y, a, b));
            // Counts edges crossed by a ray towards +x. Comparing both ends with the same strict
            // test counts a shared vertex once and rules out level edges, so the division never
            // meets a zero.
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        }
        return inside ? -d : d;
    };
    return s;
}

// Outer and inner vertices alternate, 180 / points degrees apart: five points make ten vertices in
// 36 degree steps. At the default -90 the first tip points up, because y runs down.
Painter::Shape Painter::Star(float cx, float cy, float rOuter, float rInner, int points, float rotationDeg) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float ang = (rotationDeg + 180.0f * i / points) * Mathf::Deg2Rad;
        float r = (i % 2) ? rInner : rOuter;
        pts.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r});
    }
    return Polygon(std::move(pts));
}

Painter::Shape Painter::Union(Shape a, Shape b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1),
            [sa = a.sdf, sb = b.sdf](float x, float y) { return std::min(sa(x, y), sb(x, y)); }};
}

// Negating b swaps its inside and outside, so the larger value is negative only inside a and
// outside b. The bounds of a are enough, since b can only take away.
Painter::Shape Painter::Subtract(Shape a, Shape b) {
    return {a.x0, a.y0, a.x1, a.y1,
            [sa = a.sdf, sb = b.sdf](float x, float y) { return std::max(sa(x, y), -sb(x, y)); }};
}

Painter::Shape Painter::Intersect(Shape a, Shape b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1),
            [sa = a.sdf, sb = b.sdf](float x, float y) { return std::max(sa(x, y), sb(x, y)); }};
}

// Lowering the distance by r moves the zero line outwards by r, so the sharp corners of a grown
// polygon come out round.
Painter::Shape Painter::Grow(Shape a, float r) {
    return {a.x0 - r, a.y0 - r, a.x1 + r, a.y1 + r,
            [sa = a.sdf, r](float x, float y) { return sa(x, y) - r; }};
}

// The shape moves by reading the old distance at the point shifted back the other way.
Painter::Shape Painter::Moved(Shape a, float dx, float dy) {
    return {a.x0 + dx, a.y0 + dy, a.x1 + dx, a.y1 + dy,
            [sa = a.sdf, dx, dy](float x, float y) { return sa(x - dx, y - dy); }};
}

Painter::Shape Painter::Rotated(Shape a, float deg, float cx, float cy) {
    float c = std::cos(deg * Mathf::Deg2Rad), s = std::sin(deg * Mathf::Deg2Rad);
    // Bounds: the rotated corners of the original box.
    float xs[4] = {a.x0, a.x1, a.x1, a.x0}, ys[4] = {a.y0, a.y0, a.y1, a.y1};
    Shape out;
    out.x0 = out.y0 = 1e9f;
    out.x1 = out.y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        float dx = xs[i] - cx, dy = ys[i] - cy;
        float rx = cx + dx * c - dy * s, ry = cy + dx * s + dy * c;
        out.x0 = std::min(out.x0, rx);
        out.y0 = std::min(out.y0, ry);
        out.x1 = std::max(out.x1, rx);
        out.y1 = std::max(out.y1, ry);
    }
    out.sdf = [sa = a.sdf, c, s, cx, cy](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Samples are turned back by the opposite angle, whereas the corners above were turned
        // forward. At 90 degrees about the origin, the corner (1, 0) goes to (0, 1), and sampling
        // at (0, 1) reads (1, 0).
        return sa(cx + dx * c + dy * s, cy - dx * s + dy * c);
    };
    // Rotation keeps lengths, so the rate of change carries over as it is.
    out.lipschitz = a.lipschitz;
    return out;
}

Painter::Paint Painter::Solid(Color c) {
    return [c](float, float) { return c; };
}

// Stops must be in ascending t; beyond the ends the end colours hold. Between stops at 0 and 1, t
// = 0.25 mixes in 0.156 of the second. Two stops at the same t make a hard step.
Color Painter::Gradient(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return Color::white();
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            float k = span > 0 ? (t - stops[i - 1].t) / span : 1.0f;
            // Smoothstep between stops hides the banding of linear ramps.
            k = k * k * (3.0f - 2.0f * k);
            return Mix(stops[i - 1].c, stops[i].c, k);
        }
    }
    return stops.back().c;
}

Painter::Paint Painter::Linear(Vector2 from, Vector2 to, std::vector<Stop> stops) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float den = dx * dx + dy * dy;
    return [=, stops = std::move(stops)](float x, float y) {
        // The projection gives 0 at from and 1 at to, and is constant along lines square to that
        // direction. If both points coincide, t is 0 everywhere.
        float t = den > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / den : 0.0f;
        return Gradient(stops, t);
    };
}

// The radius divides the distance, so it must not be zero.
Painter::Paint Painter::Radial(Vector2 centre, float radius, std::vector<Stop> stops) {
    return [=, stops = std::move(stops)](float x, float y) {
        return Gradient(stops, Len(x - centre.x, y - centre.y) / radius);
    };
}

// Samples the distance once at a block's centre to settle 64 pixels at a time: skip them, pass
// them all to full, or test each one. With lipschitz 1, reach is about 6.16, so Fill skips a block
// when its centre is more than 6.66 outside and fills it whole when more than 6.66 inside.
template <class Partial, class Full>
void Painter::Blocks(const Shape& s, float pad, float lo, float hi, Partial partial, Full full) {
    constexpr int kBlock = 8;
    // The extra 1.5 pixels keep the soft fringe outside the shape's bounds from being cut off.
    Box b = Clip(img_, s.x0, s.y0, s.x1, s.y1, pad + 1.5f);
    // Distances at a block's centre bound those of its pixels (within half a diagonal each way).
    const float reach = s.lipschitz * (kBlock * 0.7072f + 0.5f);
    for (int by = b.y0; by < b.y1; by += kBlock) {
        for (int bx = b.x0; bx < b.x1; bx += kBlock) {
            int ex = std::min(bx + kBlock, b.x1), ey = std::min(by + kBlock, b.y1);
            // The centre of a full block is used even when ex or ey cuts it short; the bound still
            // holds for the pixels that remain.
            float d = s.sdf(bx + kBlock * 0.5f, by + kBlock * 0.5f);
            if (d - reach > hi) continue;
            bool inner = d + reach < lo;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    if (inner) {
                        full(x, y);
                        continue;
                    }
                    float dd = s.sdf(x + 0.5f, y + 0.5f);
                    // Only hi is tested, so partial also gets distances below lo and must clamp
                    // its own coverage.
                    if (dd <= hi) partial(x, y, dd);
                }
            }
        }
    }
}

void Painter::Fill(const Shape& s, const Paint& p, float opacity) {
    Blocks(
        s, 0.0f, -0.5f, 0.5f,
        [&](int x, int y, float d) {
            // An edge through the pixel's centre covers half of it, and d = 0.2 gives 0.3.
            // Coverage reaches 1 at -0.5 and 0 at 0.5, the limits handed to Blocks.
            float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cov > 0.0f) img_.Blend(x, y, p(x + 0.5f, y + 0.5f), cov * opacity);
        },
        [&](int x, int y) { img_.Blend(x, y, p(x + 0.5f, y + 0.5f), opacity); });
}

void Painter::Stroke(const Shape& s, float width, const Paint& p, float opacity) {
    float h = width * 0.5f;
    // Pixels deep inside the shape are outside the stroke too: the stroke uses |d|, so its own
    // distance is fed to the block test.
    Shape band = s;
    band.sdf = [f = s.sdf, h](float x, float y) { return std::fabs(f(x, y)) - h; };
    // The band reaches h beyond the shape, hence the padding. The huge negative lo means no block
    // counts as inner, so the empty callback is never needed. At width 4, a pixel 1.8 inside the
    // outline has d = -0.2 and coverage 0.7.
    Blocks(
        band, h, -1e9f, 0.5f,
        [&](int x, int y, float d) {
            float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cov > 0.0f) img_.Blend(x, y, p(x + 0.5f, y + 0.5f), cov * opacity);
        },
        [&](int, int) {});
}

void Painter::Shadow(const Shape& s, Vector2 offset, float blur, Color c) {
    // A floor of half a pixel keeps the division in cover defined and the edge at least one pixel
    // wide.
    blur = std::max(blur, 0.5f);
    Shape moved = Moved(s, offset.x, offset.y);
    auto cover = [blur](float d) {
        // Coverage eases from 1 at -blur through 0.5 on the outline to 0 at +blur. With blur = 4
        // and d = 2, t is 0.75 and coverage about 0.16.
        float t = std::clamp((d + blur) / (2.0f * blur), 0.0f, 1.0f);
        return 1.0f - t * t * (3.0f - 2.0f * t);
    };
    Blocks(
        moved, blur + 1.0f, -blur, blur,
        [&](int x, int y, float d) {
            float cov = cover(d);
            if (cov > 0.0f) img_.Blend(x, y, c, cov);
        },
        [&](int x, int y) { img_.Blend(x, y, c, 1.0f); });
}

void Painter::FillMask(const AlphaMask& m, float ox, float oy, const Paint& p, float opacity) {
    int ix = static_cast<int>(std::floor(ox)), iy = static_cast<int>(std::floor(oy));
    // At whole-pixel positions the mask is read directly and stays crisp, and the unpadded box
    // keeps the indices within it. Fractional positions are resampled, with one more pixel on each
    // side.
    bool exact = ix == ox && iy == oy;
    Box b = Clip(img_, ox, oy, ox + m.width, oy + m.height, exact ? 0.0f : 1.0f);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            float cov = exact ? m.At(x - ix, y - iy) : m.Sample(x + 0.5f - ox, y + 0.5f - oy);
            if (cov <= 0.0f) continue;
            img_.Blend(x, y, p(x + 0.5f, y + 0.5f), cov * opacity);
        }
    }
}

void Painter::Overlay(const Paint& p, float opacity) {
    for (int y = 0; y < img_.height; ++y) {
        for (int x = 0; x < img_.width; ++x) {
            Color& d = img_.At(x, y);
            if (d.a <= 0.0f) continue;
            Color c = p(x + 0.5f, y + 0.5f);
            float a = c.a * opacity, k = 1.0f - a;
            // Source-atop: the colour changes, the coverage stays.
            d.r = c.r * a * d.a + d.r * k;
            d.g = c.g * a * d.a + d.g * k;
            d.b = c.b * a * d.a + d.b * k;
        }
    }
}

void Painter::Generate(const std::function<Color(float x, float y)>& fn) {
    for (int y = 0; y < img_.height; ++y) {
        for (int x = 0; x < img_.width; ++x) {
            Color c = fn(x + 0.5f, y + 0.5f);
            // Replaces the pixel instead of blending, so whatever was painted before is lost.
            img_.At(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
    }
}

Color Painter::Hsv(float h, float s, float v, float a) {
    h = std::fmod(h, 360.0f);
    // fmod keeps the sign of its input, so -30 needs this step to become 330.
    if (h < 0) h += 360.0f;
    // c is the spread between the largest and smallest channel, x the channel in between, and m
    // the amount added to all three. Hue 30 at full s and v gives c = 1, x = 0.5, m = 0, so (1,
    // 0.5, 0).
    float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, a};
}
