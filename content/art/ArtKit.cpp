/*
 * Paints the game's balls, pins, panels and words pixel by pixel into a PixelImage. Ball and Pin
 * work out a surface normal, a map colour and an edge coverage for each pixel, then pass the first
 * two to Lit and blend the result. Panel and Word instead stack Painter layers from back to front,
 * so the order of their calls decides what stays visible. The only shared state is the constant
 * light, which keeps balls and pins lit alike.
 */
#include "content/art/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "content/art/PinTextures.h"
#include "engine/assets/FontRaster.h"
#include "engine/platform/Debug.h"

namespace {
// Directions have x to the right, y up and z towards the viewer. The half vector lies midway
// between the light and a viewer looking straight on, and the highlights peak where a normal meets
// it.
struct Light {
    Vector3 dir = Vector3{-0.45f, 0.65f, 0.62f}.normalized();
    Vector3 half = (Vector3{-0.45f, 0.65f, 0.62f}.normalized() + Vector3{0, 0, 1}).normalized();
};
const Light kLight;

// Glossy lacquer under the shared key light: diffuse, a tight and a broad highlight, and a cool rim.
Color Lit(const Color& albedo, const Vector3& n, float gloss) {
    float diff = std::max(0.0f, Vector3::Dot(n, kLight.dir));
    // Ambient light runs from 0.24 on a surface facing down to 0.48 on one facing up.
    float amb = 0.36f + 0.12f * n.y;
    float nh = std::max(0.0f, Vector3::Dot(n, kLight.half));
    float spec = (std::pow(nh, 80.0f) * 0.85f + std::pow(nh, 10.0f) * 0.10f) * gloss;
    float rim = std::pow(1.0f - std::max(0.0f, n.z), 3.0f) * 0.30f;
    // A surface facing the viewer gets about 0.36 + 0.72 * 0.617 = 0.80 of its albedo before
    // highlights.
    float k = amb + 0.72f * diff;
    return {std::min(1.0f, albedo.r * k + spec + rim * 0.75f),
            std::min(1.0f, albedo.g * k + spec + rim * 0.85f), std::min(1.0f, albedo.b * k + spec + rim),
            albedo.a};
}
}  // namespace

void ArtKit::Ball(PixelImage& img, const PixelImage& map, float cx, float cy, float r, float yawDeg,
                  float pitchDeg) {
    float cyaw = std::cos(yawDeg * Mathf::Deg2Rad), syaw = std::sin(yawDeg * Mathf::Deg2Rad);
    float cp = std::cos(pitchDeg * Mathf::Deg2Rad), sp = std::sin(pitchDeg * Mathf::Deg2Rad);
    // The box around the ball is cut to the image, so a ball partly outside it is drawn only where
    // it fits.
    int x0 = std::max(0, static_cast<int>(cx - r - 1)),
        x1 = std::min(img.width, static_cast<int>(cx + r + 2));
    int y0 = std::max(0, static_cast<int>(cy - r - 1)),
        y1 = std::min(img.height, static_cast<int>(cy + r + 2));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 over one pixel across the edge. With r = 50, d = 0.99
            // gives 1, d = 1 gives 0.5 and d = 1.01 gives 0.
            float cov = Mathf::Clamp01((1.0f - d) * r + 0.5f);
            if (cov <= 0) continue;
            // Edge pixels can have d slightly above 1; the clamps keep the root real there.
            float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(1.0f, d * d)));
            // Image rows grow downwards while the light's y points up, hence the minus.
            Vector3 n{std::min(dx, 1.0f), -dy, nz};
            // View normal to the ball's own frame: pitch about x, then yaw about y.
            Vector3 a{n.x, n.y * cp - n.z * sp, n.y * sp + n.z * cp};
            Vector3 l{a.x * cyaw + a.z * syaw, a.y, -a.x * syaw + a.z * cyaw};
            float lon = std::atan2(l.z, l.x);
            // atan2 returns -PI to PI; the shift gives 0 to 2 PI, which spans the map from left to
            // right.
            if (lon < 0) lon += 2 * Mathf::PI;
            // The normal is not yet unit length at the edge, and asin would return NaN beyond 1.
            float lat = std::asin(Mathf::Clamp(l.y, -1.0f, 1.0f));
            Color albedo =
                map.Sample(lon / (2 * Mathf::PI) * map.width, (0.5f - lat / Mathf::PI) * map.height, true);
            // Lighting uses the view normal n, not the turned l, so the highlight stays put while
            // the map rotates.
            img.Blend(x, y, Lit(albedo, n.normalized(), 1.0f), cov);
        }
    }
}

void ArtKit::Pin(PixelImage& img, const PixelImage* map, float cx, float baseY, float height, Color tint) {
    const float top = baseY - height;
    // Columns further than this from the axis, plus a small margin, are not painted, so the
    // profile's radius must stay within 0.16 of the height.
    const float maxR = 0.16f * height;
    int x0 = std::max(0, static_cast<int>(cx - maxR - 2)),
        x1 = std::min(img.width, static_cast<int>(cx + maxR + 2));
    int y0 = std::max(0, static_cast<int>(top - 1)), y1 = std::min(img.height, static_cast<int>(baseY + 1));
    for (int y = y0; y < y1; ++y) {
        // Height up the pin as a fraction: 0 at the base, 1 at the top.
        float h = (baseY - (y + 0.5f)) / height;
        // Softens the base and top rows. A baseY of 100.5 gives row 100 a coverage of 0.5.
        float rowCov = Mathf::Clamp01(baseY - y) * Mathf::Clamp01(y + 1 - top);
        if (h < 0 || h > 1 || rowCov <= 0) continue;
        float r = PinTextures::Radius(h) * height;
        // Slope of the profile, measured 0.01 to either side. At the ends one side is cut off, so
        // the divisor is the real span, not a fixed 0.02.
        float slope = (PinTextures::Radius(std::min(1.0f, h + 0.01f)) -
                       PinTextures::Radius(std::max(0.0f, h - 0.01f))) /
                      (std::min(1.0f, h + 0.01f) - std::max(0.0f, h - 0.01f));
        // Scales the normal to unit length; it tilts up where the pin narrows with height and down
        // where it widens.
        float c = 1.0f / std::sqrt(1.0f + slope * slope);
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - cx;
            float cov = Mathf::Clamp01(r - std::fabs(dx) + 0.5f) * rowCov;
            // The radius test also keeps dx / r from dividing by almost nothing.
            if (cov <= 0 || r <= 0.01f) continue;
            float nx = Mathf::Clamp(dx / r, -1.0f, 1.0f);
            float nz = std::sqrt(1.0f - nx * nx);
            Vector3 n{nx * c, -slope * c, nz * c};
            Color albedo = Color::white();
            if (map) {
                // The visible half covers u from 0 to 0.5, with 0.25 on the pin's centre line.
                float u = 0.25f + std::asin(nx) / (2 * Mathf::PI);
                albedo = map->Sample(u * map->width, (1.0f - h) * map->height, true);
            } else if (h > 0.64f && h < 0.72f && std::fmod(h * 100.0f, 4.0f) < 2.4f) {
                // Gives two stripes, at heights 0.64 to 0.664 and 0.68 to 0.704.
                albedo = Painter::Hex(0xD42424);
            }
            Color lit = Lit(albedo, n.normalized(), 1.0f);
            // The tint is applied after lighting, so it dims the highlights too, and its alpha
            // replaces the albedo's.
            img.Blend(x, y, {lit.r * tint.r, lit.g * tint.g, lit.b * tint.b, tint.a}, cov);
        }
    }
}

PixelImage ArtKit::Rotated(const PixelImage& src, float deg, float px, float py) {
    PixelImage out(src.width, src.height);
    float c = std::cos(deg * Mathf::Deg2Rad), s = std::sin(deg * Mathf::Deg2Rad);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float dx = x + 0.5f - px, dy = y + 0.5f - py;
            // Works backwards from each output pixel to its source, which leaves no holes. At 90
            // degrees, the pixel 10 right of the pivot reads the one 10 above it.
            float sx = px + dx * c + dy * s, sy = py - dx * s + dy * c;
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            Color col = src.Sample(sx, sy);
            // Writing through At bypasses Blend, so colour is multiplied by alpha here.
            out.At(x, y) = {col.r * col.a, col.g * col.a, col.b * col.a, col.a};
        }
    return out;
}

void ArtKit::GroundShadow(PixelImage& img, float cx, float cy, float rx, float ry, float alpha) {
    Painter p(img);
    // The ellipse is drawn smaller than asked because the softness spreads it: rx 50 and ry 10
    // give radii 40 and 7 with softness 9.
    p.Shadow(Painter::Ellipse(cx, cy, rx * 0.8f, ry * 0.7f), {0, 0}, ry * 0.9f, {0, 0, 0, alpha});
}

void ArtKit::Panel(PixelImage& img, float x, float y, float w, float h, const PanelStyle& s) {
    Painter p(img);
    if (s.shadow > 0)
        p.Shadow(Painter::RoundRect(x, y, w, h, s.radius), {0, s.shadow * 0.5f}, s.shadow, {0, 0, 0, 0.38f});
    // The rim fills the whole shape, and the body drawn over it leaves only a border of rimWidth
    // showing.
    p.Fill(Painter::RoundRect(x, y, w, h, s.radius), s.rim);
    float in = s.rimWidth;
    // Reducing the radius by the rim width keeps the corners concentric: 24 with a rim of 4 gives
    // 20.
    auto body = Painter::RoundRect(x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0f, s.radius - in));
    p.Fill(body, Painter::Linear({0, y + in}, {0, y + h - in}, {{0, s.top}, {1, s.bottom}}));
    if (s.gloss > 0) {
        // A soft highlight band over the upper half, fading downwards.
        auto band =
            Painter::Intersect(body, Painter::RoundRect(x + in, y + in, w - 2 * in, (h - 2 * in) * 0.5f,
                                                        std::max(1.0f, s.radius - in)));
        p.Fill(band, Painter::Linear({0, y + in}, {0, y + in + (h - 2 * in) * 0.5f},
                                     {{0, {1, 1, 1, s.gloss}}, {1, {1, 1, 1, 0}}}));
    }
    // A crisp light line along the inside of the top edge.
    p.Stroke(Painter::Grow(body, -1.0f), 1.5f,
             Painter::Linear({0, y + in}, {0, y + in + std::min(h * 0.4f, s.radius * 1.5f)},
                             {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0}}}));
}

namespace {
// Room around the glyphs for the outline, 12 pixels at the default width of 8. WordSize and Word
// must share it or their sizes would differ.
int WordPad(const ArtKit::WordStyle& s) {
    return static_cast<int>(std::ceil(s.outlineWidth + 4));
}
int WordShadow(const ArtKit::WordStyle& s) {
    return static_cast<int>(std::ceil(s.shadow));
}
}  // namespace

std::pair<int, int> ArtKit::WordSize(const std::string& text, float pixelSize, const WordStyle& s) {
    FontRaster* font = FontRaster::Shared(FontRaster::SystemFont(s.font));
    // Matches the blank image Word returns when the font is missing.
    if (!font) return {8, 8};
    auto [w, h] = font->Measure(text, pixelSize, s.slant, s.tracking, WordPad(s));
    return {w + WordShadow(s), h + WordShadow(s)};
}

PixelImage ArtKit::Word(const std::string& text, float pixelSize, const WordStyle& s) {
    FontRaster* font = FontRaster::Shared(FontRaster::SystemFont(s.font));
    if (!font) return PixelImage(8, 8);
    int pad = WordPad(s);
    // All masks are rendered with the same pad, so they line up when drawn at the same offset.
    AlphaMask fill = font->Render(text, pixelSize, 0, s.slant, s.tracking, pad);
    AlphaMask outline = font->Render(text, pixelSize, s.outlineWidth, s.slant, s.tracking, pad);
    int shadow = WordShadow(s);
    PixelImage img(fill.width + shadow, fill.height + shadow);
    Painter p(img);
    if (shadow > 0) {
        // Blurs a copy, because the sharp outline is still needed below.
        AlphaMask soft = outline;
        soft.Blur(std::max(1.5f, s.shadow * 0.35f));
        // The shadow falls further down than right: a setting of 8 shifts it by 8 and 4.8.
        p.FillMask(soft, s.shadow * 0.6f, s.shadow, Painter::Solid({0, 0, 0, 0.5f}));
    }
    p.FillMask(outline, 0, 0, Painter::Solid(s.outline));
    // Drawn over the outline and under the fill, so only its edge shows; a rim as wide as the
    // outline would hide it.
    if (s.innerRim > 0) {
        AlphaMask rim = font->Render(text, pixelSize, s.innerRim, s.slant, s.tracking, pad);
        p.FillMask(rim, 0, 0, Painter::Solid({1, 1, 1, 1}));
    }
    // The glyphs span from the ascender line to the baseline; the gradient runs over that height.
    float top = pad + pixelSize * 0.12f, bottom = pad + pixelSize * 0.95f;
    // With pixelSize 100 and a pad of 12 the gradient runs from y 24 to 107.
    p.FillMask(fill, 0, 0, Painter::Linear({0, top}, {0, bottom}, s.fill));
    p.FillMask(fill, 0, 0,
               Painter::Linear({0, top}, {0, top + (bottom - top) * 0.5f},
                               {{0, {1, 1, 1, 0.45f}}, {1, {1, 1, 1, 0}}}));
    return img;
}
