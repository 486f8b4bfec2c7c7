#include "content/venue/VenueArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"
#include "engine/assets/TextureCache.h"

namespace {
using P = Painter;

std::shared_ptr<Texture2D> Made(PixelImage (*paint)(), const char* name, bool tiled) {
    auto tex = TextureCache::Fetch(name, [paint, name] { return paint().ToTexture(name); });
    tex->name = name;
    tex->repeat = tiled;
    tex->mipmaps = true;
    return tex;
}

// Maple boards running along the approach, with two rows of guide dots. One picture spans the
// approach's length and a third of its width, so a texel is kStretch times longer than wide.
PixelImage ApproachImage() {
    constexpr int kW = 256, kH = 1024, kBoards = 16;
    constexpr float kStretch = 2.3f;
    PixelImage img(kW, kH);
    P p(img);
    p.Generate([](float x, float y) {
        const int board = static_cast<int>(x / (kW / float(kBoards)));
        const float tone = Noise::Range(11, static_cast<uint32_t>(board), -0.06f, 0.06f);
        const float grain = Noise::Fbm2(x * 0.08f + board * 7.0f, y * 0.015f * kStretch, 12, 4) * 0.5f + 0.5f;
        const float streak = std::pow(std::abs(std::sin(x * 0.9f + grain * 6.0f)), 6.0f);
        Color c = P::Mix(P::Hex(0xE2B878), P::Hex(0xB9844A), grain * 0.7f + streak * 0.3f);
        c = P::Shade(c, 1.0f + tone);
        if (std::fmod(x, kW / float(kBoards)) < 0.8f) c = P::Shade(c, 0.8f);
        return c;
    });
    // The rows nearest the foul line (the top of the picture is the lane's end).
    for (float row : {0.12f, 0.45f})
        for (int i = 0; i < 3; ++i)
            p.Fill(P::Ellipse(kW * (0.25f + 0.25f * i), kH * row, 5.0f, 5.0f * kStretch), P::Hex(0x3A2414));
    return img;
}

// The masking unit's face: a dark sky with neon sweeps, a ring of pins and the hall's name.
PixelImage MaskingImage() {
    constexpr int kW = 1024, kH = 256;
    PixelImage img(kW, kH);
    P p(img);
    p.Generate([](float x, float y) {
        const float n = Noise::Fbm2(x * 0.004f, y * 0.01f, 31, 4) * 0.5f + 0.5f;
        return P::Mix(P::Hex(0x1A0B3A), P::Hex(0x3A1466), y / kH * 0.7f + n * 0.3f);
    });
    // Sweeping neon bands behind everything.
    const Color bands[] = {P::Hex(0xFF3FB4), P::Hex(0x38D9FF), P::Hex(0xFFC83A)};
    for (int b = 0; b < 3; ++b) {
        std::vector<Vector2> line;
        for (int i = 0; i <= 32; ++i) {
            const float x = kW * i / 32.0f;
            line.push_back(
                {x, kH * (0.62f + 0.1f * b) - std::sin(x / kW * 3.1416f) * kH * (0.25f + 0.05f * b)});
        }
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            P::Shape seg = P::Capsule(line[i], line[i + 1], 2.5f);
            p.Shadow(seg, {0, 0}, 10, P::WithAlpha(bands[b], 0.55f));
            p.Fill(seg, P::Shade(bands[b], 1.3f));
        }
    }
    for (uint32_t i = 0; i < 60; ++i)
        p.Fill(P::Star(Noise::Range(32, i * 2, 0, kW), Noise::Range(32, i * 2 + 1, 0, kH), 3.5f, 1.2f, 4),
               P::WithAlpha(Color::white(), Noise::Range(33, i, 0.4f, 1.0f)));
    // Two pins on each side of the word.
    for (float cx : {120.0f, 190.0f, kW - 190.0f, kW - 120.0f})
        ArtKit::Pin(img, nullptr, cx, kH * 0.86f, kH * 0.62f);
    ArtKit::WordStyle style;
    style.fill = {{0, P::Hex(0xFFF4B0)}, {0.5f, P::Hex(0xFFC53A)}, {1, P::Hex(0xFF7A1A)}};
    style.outline = P::Hex(0x2A0A40);
    PixelImage word = ArtKit::Word("PINFALL", 130, style);
    img.Draw(word, (kW - word.width) / 2, (kH - word.height) / 2);
    // A lit frame.
    p.Stroke(P::RoundRect(6, 6, kW - 12, kH - 12, 18), 6, P::Hex(0x38D9FF));
    return img;
}

// Dark wall panels with a thin lit seam between them.
PixelImage WallImage() {
    constexpr int kSize = 256;
    PixelImage img(kSize, kSize);
    P p(img);
    p.Generate([](float x, float y) {
        const float n = Noise::Fbm2(x * 0.03f, y * 0.03f, 41, 3) * 0.5f + 0.5f;
        Color c = P::Mix(P::Hex(0x1B1730), P::Hex(0x2A2346), n * 0.6f + y / kSize * 0.4f);
        if (x < 4 || x > kSize - 4) c = P::Hex(0x0D0B18);
        return c;
    });
    p.Fill(P::RoundRect(kSize * 0.5f - 3, 10, 6, kSize - 20, 3), P::Hex(0xFF4FD8));
    return img;
}
}  // namespace

std::shared_ptr<Texture2D> VenueArt::Approach() {
    static const auto tex = Made(ApproachImage, "Venue/Approach", true);
    return tex;
}

std::shared_ptr<Texture2D> VenueArt::Masking() {
    static const auto tex = Made(MaskingImage, "Venue/Masking", false);
    return tex;
}

std::shared_ptr<Texture2D> VenueArt::Wall() {
    static const auto tex = Made(WallImage, "Venue/Wall", true);
    return tex;
}
