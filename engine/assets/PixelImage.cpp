/*
 * Samples, composites and resizes float pictures, and converts them to and from 8-bit textures.
 * Colours are multiplied by alpha on the way in, by the constructor and FromTexture, and divided
 * by it on the way out, by Get, Sample and ToTexture. Draw and Resized work on the premultiplied
 * values directly. ToTexture ends with BleedEdges, which gives colour to the transparent pixels
 * next to visible ones.
 */
#include "engine/assets/PixelImage.h"

#include <algorithm>
#include <cmath>

PixelImage::PixelImage(int w, int h, Color fill)
    : width(w),
      height(h),
      px(static_cast<size_t>(w) * h, Color{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {}

Color PixelImage::Get(int x, int y) const {
    const Color& c = At(x, y);
    // With almost no alpha there is no colour to recover, and dividing would blow up rounding
    // errors.
    if (c.a <= 1e-6f) return Color::clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

Color PixelImage::Sample(float x, float y, bool wrapX) const {
    // Pixel centres lie at half coordinates, so x = 2.5 becomes 2 with tx = 0 and reads column 2
    // alone.
    x -= 0.5f;
    y -= 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    auto col = [&](int i) {
        // The remainder of a negative number is negative in C++. At width 8, column -1 gives -1 +
        // 8 = 7, and the second remainder brings 3 + 8 back to 3.
        if (wrapX) return ((i % width) + width) % width;
        return std::clamp(i, 0, width - 1);
    };
    int x0 = col(static_cast<int>(fx)), x1 = col(static_cast<int>(fx) + 1);
    int y0 = std::clamp(static_cast<int>(fy), 0, height - 1),
        y1 = std::clamp(static_cast<int>(fy) + 1, 0, height - 1);
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    // Mixing premultiplied values and dividing afterwards stops transparent neighbours from
    // darkening the colour.
    Color c = mix(mix(At(x0, y0), At(x1, y0), tx), mix(At(x0, y1), At(x1, y1), tx), ty);
    if (c.a <= 1e-6f) return Color::clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

void PixelImage::Draw(const PixelImage& src, int ox, int oy, float opacity) {
    // The loop limits are the overlap of both images, so negative or overhanging offsets are
    // simply clipped.
    for (int y = std::max(0, oy); y < std::min(height, oy + src.height); ++y) {
        for (int x = std::max(0, ox); x < std::min(width, ox + src.width); ++x) {
            const Color& s = src.At(x - ox, y - oy);
            if (s.a * opacity > 0.0f)
                Over(At(x, y), {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity});
        }
    }
}

PixelImage PixelImage::Resized(int w, int h) const {
    PixelImage out(w, h);
    float sx = static_cast<float>(width) / w, sy = static_cast<float>(height) / h;
    for (int y = 0; y < h; ++y) {
        // Each output row averages at least one source row, so enlarging repeats pixels. Going
        // from 5 rows to 2, the ranges are 0 to 2 and 2 to 5, ends excluded.
        int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            Color sum{0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < std::min(y1, height); ++yy)
                for (int xx = x0; xx < std::min(x1, width); ++xx, ++n) {
                    const Color& c = At(xx, yy);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            if (n) out.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    }
    return out;
}

namespace {
// Gives fully transparent pixels the colour of their opaque neighbours, so that filtering and
// mipmapping at a sprite's edge never pull in black.
void BleedEdges(Texture2D& tex) {
    const int w = tex.width(), h = tex.height();
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    bool any = false;
    for (size_t i = 0; i < known.size(); ++i) {
        known[i] = tex.pixels()[i * 4 + 3] > 0;
        any |= !known[i];
    }
    if (!any) return;
    // Each pass carries colour one pixel further, so it reaches four pixels out from the visible
    // area.
    for (int pass = 0; pass < 4; ++pass) {
        // New pixels are marked in a copy, so they don't feed others within the same pass and the
        // result does not depend on scan order.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                        size_t j = static_cast<size_t>(yy) * w + xx;
                        if (!known[j]) continue;
                        r += tex.pixels()[j * 4];
                        g += tex.pixels()[j * 4 + 1];
                        b += tex.pixels()[j * 4 + 2];
                        ++n;
                    }
                if (!n) continue;
                // Only the colour is written; alpha stays 0, so the pixel remains invisible.
                tex.pixels()[i * 4] = static_cast<uint8_t>(r / n);
                tex.pixels()[i * 4 + 1] = static_cast<uint8_t>(g / n);
                tex.pixels()[i * 4 + 2] = static_cast<uint8_t>(b / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}
}  // namespace

Texture2D PixelImage::ToTexture(const std::string& name) const {
    Texture2D tex(width, height);
    tex.name = name;
    uint8_t* p = tex.pixels().data();
    // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (const Color& c : px) {
        float inv = c.a > 1e-6f ? 1.0f / c.a : 0.0f;
        p[0] = byte(c.r * inv);
        p[1] = byte(c.g * inv);
        p[2] = byte(c.b * inv);
        p[3] = byte(c.a);
        p += 4;
    }
    // Has to come after the loop, because it reads the finished bytes of neighbouring pixels.
    BleedEdges(tex);
    return tex;
}

PixelImage PixelImage::FromTexture(const Texture2D& tex) {
    PixelImage img(tex.width(), tex.height());
    const uint8_t* p = tex.pixels().data();
    for (Color& c : img.px) {
        float a = p[3] / 255.0f;
        // A pixel with zero alpha loses its colour here, including any that BleedEdges gave it;
        // ToTexture fills it in afresh.
        c = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        p += 4;
    }
    return img;
}
