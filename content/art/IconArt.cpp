#include "content/art/IconArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/BallTextures.h"
#include "content/art/LaneTextures.h"
#include "content/art/PinTextures.h"
#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"

namespace {
Color Hex(uint32_t c, float a = 1.0f) {
    return Painter::Hex(c, a);
}
constexpr int kIcon = 256;
}  // namespace

PixelImage IconArt::Ball(int n) {
    PixelImage img(kIcon, kIcon);
    ArtKit::GroundShadow(img, 128, 222, 84, 16);
    PixelImage map = BallTextures::Make(n, 256);
    ArtKit::Ball(img, map, 128, 124, 96, -38, -22);
    return img;
}

PixelImage IconArt::Pin(int n) {
    PixelImage img(kIcon, kIcon);
    PixelImage map = PinTextures::Make(n);
    // Three pins of a rack seen from the front: two behind, one in front.
    ArtKit::GroundShadow(img, 80, 206, 34, 9, 0.35f);
    ArtKit::GroundShadow(img, 176, 206, 34, 9, 0.35f);
    ArtKit::Pin(img, &map, 80, 204, 170, {0.86f, 0.86f, 0.88f, 1});
    ArtKit::Pin(img, &map, 176, 204, 170, {0.86f, 0.86f, 0.88f, 1});
    ArtKit::GroundShadow(img, 128, 240, 42, 11, 0.45f);
    ArtKit::Pin(img, &map, 128, 238, 210);
    return img;
}

PixelImage IconArt::Lane(int n) {
    PixelImage img(kIcon, kIcon);
    Painter p(img);
    // A dark venue card behind the lane.
    p.Fill(Painter::RoundRect(6, 6, 244, 244, 34),
           Painter::Linear({0, 6}, {0, 250}, {{0, Hex(0x2A3450)}, {1, Hex(0x0E1222)}}));
    PixelImage full = LaneTextures::Make(n);
    // A small copy keeps the far end of the lane from shimmering.
    PixelImage map = full.Resized(64, full.height / 4);
    const float cx = 128, yNear = 236, yFar = 44, k = (yNear - yFar) / (1.0f - 1.0f / 6.0f),
                horizon = yNear - k;
    const float nearHalf = 84;
    for (int y = static_cast<int>(yFar); y < static_cast<int>(yNear); ++y) {
        float z = k / (y + 0.5f - horizon);  // 1 at the near edge, 6 at the far end
        float half = nearHalf / z;
        float v = 1.0f - (z - 1.0f) / 5.0f;
        for (int x = static_cast<int>(cx - half - 14 / z - 2); x <= static_cast<int>(cx + half + 14 / z + 2);
             ++x) {
            float u = (x + 0.5f - cx) / (2 * half) + 0.5f;
            float gutter = 14 / z / (2 * half);
            if (u < -gutter - 0.02f || u > 1 + gutter + 0.02f) continue;
            Color c;
            if (u < 0 || u > 1) {
                float g = u < 0 ? -u / gutter : (u - 1) / gutter;
                c = Painter::Mix(Hex(0x6A6E78), Hex(0x30343C), std::fabs(0.5f - g) * 2);
            } else {
                c = map.Sample(u * map.width, v * map.height, false);
            }
            // Anti-aliased outer edges of the gutters.
            float edgeDist = (std::min(u + gutter, 1 + gutter - u)) * 2 * half;
            float cov = Mathf::Clamp01(edgeDist + 0.5f);
            // Fog towards the far end.
            c = Painter::Mix(c, Hex(0x1A2036), Mathf::Clamp01((z - 3.5f) / 6.0f));
            img.Blend(x, y, c, cov);
        }
    }
    // The rack at the far end.
    for (int row = 3; row >= 0; --row) {
        float z = 6.0f + row * 0.22f;
        float baseY = horizon + k / z;
        float spacing = nearHalf * 0.5f / z;
        for (int i = 0; i <= row; ++i) {
            float x = cx + (i - row * 0.5f) * spacing;
            ArtKit::Pin(img, nullptr, x, baseY, 150.0f / z);
        }
    }
    // A frame over the card.
    p.Stroke(Painter::RoundRect(6, 6, 244, 244, 34), 5,
             Painter::Linear({0, 6}, {0, 250}, {{0, Hex(0xE8ECF8)}, {1, Hex(0x8A94B0)}}));
    return img;
}
