/*
 * Paints icons and avatars back to front, since a later shape covers an earlier one. Ball, Pin and
 * Lane draw with the texture maps built by the other art classes, so an icon follows its map.
 * Coins, gems and stars come from helpers whose sizes are mostly fractions of a radius, and the
 * packs combine them at fixed positions on a 256-pixel canvas. Chests and sacks take a callback
 * that draws their contents partway through. Avatars are derived from hashes of their number, so a
 * number keeps its face.
 */
#include "content/art/IconArt.h"

#include <cmath>
#include <functional>

#include "content/art/ArtKit.h"
#include "content/art/BallTextures.h"
#include "content/art/LaneTextures.h"
#include "content/art/PinTextures.h"
#include "engine/assets/FontRaster.h"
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
    // The two rear pins are shorter (170 against 210) and tinted darker, and go first so that the
    // front pin and its shadow fall over them. One map serves the three.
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
    // Perspective with the distance below the horizon falling as 1 / depth: k = 192 / (5 / 6) =
    // 230.4 and the horizon lies at 236 - 230.4 = 5.6. Depth is then 1 at y = 236 and 6 at y = 44.
    const float cx = 128, yNear = 236, yFar = 44, k = (yNear - yFar) / (1.0f - 1.0f / 6.0f),
                horizon = yNear - k;
    const float nearHalf = 84;
    for (int y = static_cast<int>(yFar); y < static_cast<int>(yNear); ++y) {
        float z = k / (y + 0.5f - horizon);  // 1 at the near edge, 6 at the far end
        float half = nearHalf / z;
        // Even steps in depth, not in rows, make the texture shorten with distance: the middle of
        // the lane, z = 3.5, lands at y = 71, far above the middle of the drawn rows.
        float v = 1.0f - (z - 1.0f) / 5.0f;
        for (int x = static_cast<int>(cx - half - 14 / z - 2); x <= static_cast<int>(cx + half + 14 / z + 2);
             ++x) {
            float u = (x + 0.5f - cx) / (2 * half) + 0.5f;
            // Gutter width in units of u. z cancels out, leaving 14 / 168 = 0.083 at any depth.
            float gutter = 14 / z / (2 * half);
            if (u < -gutter - 0.02f || u > 1 + gutter + 0.02f) continue;
            Color c;
            if (u < 0 || u > 1) {
                // g runs from 0 at the lane to 1 at the outer edge; the grey is lightest at 0.5
                // and darkens to both sides, as in a round trough.
                float g = u < 0 ? -u / gutter : (u - 1) / gutter;
                c = Painter::Mix(Hex(0x6A6E78), Hex(0x30343C), std::fabs(0.5f - g) * 2);
            } else {
                c = map.Sample(u * map.width, v * map.height, false);
            }
            // Anti-aliased outer edges of the gutters.
            float edgeDist = (std::min(u + gutter, 1 + gutter - u)) * 2 * half;
            // edgeDist is back in pixels, so the soft edge stays one pixel wide in near and far
            // rows alike: 0 gives half coverage, 0.5 gives full.
            float cov = Mathf::Clamp01(edgeDist + 0.5f);
            // Fog towards the far end.
            c = Painter::Mix(c, Hex(0x1A2036), Mathf::Clamp01((z - 3.5f) / 6.0f));
            img.Blend(x, y, c, cov);
        }
    }
    // The rack at the far end.
    for (int row = 3; row >= 0; --row) {
        // Row 3 with four pins is the farthest, at z = 6.66, and is drawn first so that nearer
        // pins overlap it; row 0 is the single front pin at z = 6.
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

namespace {
// A gold coin face-on: rim, face, embossed pin and a glint.
void DrawCoin(PixelImage& img, float cx, float cy, float r) {
    // Drawn from large to small: shadow, rim, face, groove, star. Lengths are multiples of r,
    // which lets the same code serve a pack's small coin and the full icon.
    Painter p(img);
    p.Shadow(Painter::Circle(cx, cy + r * 0.08f, r), {0, r * 0.06f}, r * 0.12f, {0, 0, 0, 0.35f});
    p.Fill(Painter::Circle(cx, cy, r),
           Painter::Linear({cx, cy - r}, {cx, cy + r}, {{0, Hex(0xFFE37A)}, {1, Hex(0xB86E08)}}));
    p.Fill(Painter::Circle(cx, cy, r * 0.84f),
           Painter::Radial({cx - r * 0.3f, cy - r * 0.35f}, r * 1.4f,
                           {{0, Hex(0xFFF3A8)}, {0.55f, Hex(0xFFC83A)}, {1, Hex(0xE08A10)}}));
    p.Stroke(Painter::Circle(cx, cy, r * 0.72f), r * 0.05f, Hex(0xC8800C, 0.8f));
    // An embossed star: a dark copy offset down-right, the bright star over it.
    p.Fill(Painter::Star(cx + r * 0.04f, cy + r * 0.06f, r * 0.5f, r * 0.22f, 5), Hex(0xA05A04, 0.7f));
    p.Fill(
        Painter::Star(cx, cy, r * 0.5f, r * 0.22f, 5),
        Painter::Linear({cx, cy - r * 0.5f}, {cx, cy + r * 0.45f}, {{0, Hex(0xFFF6C0)}, {1, Hex(0xF0A820)}}));
    p.Fill(Painter::Intersect(Painter::Circle(cx, cy, r * 0.92f),
                              Painter::Ellipse(cx - r * 0.25f, cy - r * 0.55f, r * 0.55f, r * 0.28f)),
           Hex(0xFFFFFF, 0.35f));
}

// A cut gem: crown and pavilion facets in shades of one hue, with a sparkle.
void DrawGem(PixelImage& img, float cx, float cy, float r, float hue) {
    Painter p(img);
    // One hue for the whole stone: facets differ in saturation and brightness, lighter on the left
    // and darker on the right.
    auto col = [&](float s, float v) { return Painter::Hsv(hue, s, v); };
    float top = cy - r * 0.62f, girdle = cy - r * 0.18f, bottom = cy + r * 0.85f;
    float w = r, tw = r * 0.55f;
    auto outline =
        Painter::Polygon({{cx - tw, top}, {cx + tw, top}, {cx + w, girdle}, {cx, bottom}, {cx - w, girdle}});
    p.Shadow(outline, {0, r * 0.1f}, r * 0.12f, {0, 0, 0, 0.35f});
    // Grown beyond the stone, this dark copy becomes the outline and also backs the thin joins
    // between facets with the gem's own hue.
    p.Fill(Painter::Grow(outline, r * 0.05f), col(0.9f, 0.35f));
    // Crown.
    p.Fill(Painter::Polygon(
               {{cx - tw, top}, {cx + tw, top}, {cx + tw * 0.5f, girdle}, {cx - tw * 0.5f, girdle}}),
           col(0.35f, 1.0f));
    p.Fill(Painter::Polygon({{cx - tw, top}, {cx - tw * 0.5f, girdle}, {cx - w, girdle}}), col(0.55f, 0.95f));
    p.Fill(Painter::Polygon({{cx + tw, top}, {cx + w, girdle}, {cx + tw * 0.5f, girdle}}), col(0.75f, 0.8f));
    // Pavilion.
    p.Fill(Painter::Polygon({{cx - w, girdle}, {cx - tw * 0.5f, girdle}, {cx, bottom}}), col(0.7f, 0.85f));
    p.Fill(Painter::Polygon({{cx - tw * 0.5f, girdle}, {cx + tw * 0.5f, girdle}, {cx, bottom}}),
           col(0.6f, 0.98f));
    p.Fill(Painter::Polygon({{cx + tw * 0.5f, girdle}, {cx + w, girdle}, {cx, bottom}}), col(0.9f, 0.65f));
    p.Stroke(outline, r * 0.03f, Hex(0xFFFFFF, 0.5f));
    float sx = cx - tw * 0.45f, sy = top + r * 0.12f;
    p.Fill(Painter::Star(sx, sy, r * 0.26f, r * 0.05f, 4, 0), Hex(0xFFFFFF, 0.95f));
}

void DrawStar(PixelImage& img, float cx, float cy, float r, Color light, Color dark) {
    Painter p(img);
    auto star = Painter::Star(cx, cy, r, r * 0.5f, 5);
    p.Shadow(star, {0, r * 0.08f}, r * 0.1f, {0, 0, 0, 0.35f});
    p.Fill(Painter::Grow(star, r * 0.06f), dark);
    p.Fill(star,
           Painter::Linear({cx, cy - r}, {cx, cy + r}, {{0, light}, {1, Painter::Mix(light, dark, 0.55f)}}));
    p.Fill(Painter::Intersect(star, Painter::Ellipse(cx, cy - r * 0.55f, r * 0.8f, r * 0.45f)),
           Hex(0xFFFFFF, 0.3f));
}

// A coin seen edge-on at an angle, for stacks.
void DrawCoinSide(PixelImage& img, float cx, float cy, float r) {
    Painter p(img);
    // t is the half height of the tilted face and th the thickness. A band and a lower ellipse
    // form the wall, and the face over them hides their upper part; cy is the centre of the face,
    // not of the coin.
    float t = r * 0.38f, th = r * 0.16f;
    p.Fill(Painter::RoundRect(cx - r, cy, 2 * r, th, 2),
           Painter::Linear({cx - r, 0}, {cx + r, 0},
                           {{0, Hex(0xB86E08)}, {0.4f, Hex(0xF0B030)}, {1, Hex(0x9A5A04)}}));
    p.Fill(Painter::Ellipse(cx, cy + th, r, t), Hex(0xA86408));
    p.Fill(Painter::Ellipse(cx, cy, r, t),
           Painter::Linear({cx, cy - t}, {cx, cy + t}, {{0, Hex(0xFFE88A)}, {1, Hex(0xE8A020)}}));
    p.Stroke(Painter::Ellipse(cx, cy, r * 0.7f, t * 0.7f), r * 0.05f, Hex(0xC8800C, 0.7f));
}

void CoinStack(PixelImage& img, float cx, float baseY, float r, int count) {
    // baseY is the face of the lowest coin. A step of 0.2 r exceeds the thickness of 0.16 r, and
    // drawing upwards lets a coin cover the one below. Four coins of radius 56 from 186 put the
    // top face at 186 - 33.6 = 152.4.
    for (int i = 0; i < count; ++i) DrawCoinSide(img, cx, baseY - i * r * 0.2f, r);
}

// A wooden chest, open, with its contents drawn by `fill` between the back and the front.
void DrawChest(PixelImage& img, float cx, float cy, float w, const std::function<void()>& fill) {
    Painter p(img);
    float h = w * 0.5f, x = cx - w / 2, y = cy - h * 0.1f;
    p.Shadow(Painter::RoundRect(x, y, w, h, 10), {0, 8}, 10, {0, 0, 0, 0.4f});
    // Lid, open behind.
    p.Fill(Painter::RoundRect(x + 4, y - h * 0.75f, w - 8, h * 0.55f, 14),
           Painter::Linear({0, y - h * 0.75f}, {0, y}, {{0, Hex(0xA8642A)}, {1, Hex(0x6A3A18)}}));
    p.Stroke(Painter::RoundRect(x + 4, y - h * 0.75f, w - 8, h * 0.55f, 14), 5, Hex(0xE0A830));
    p.Fill(Painter::RoundRect(x, y - 6, w, 16, 6), Hex(0x4A2410));
    // Runs after the lid and the dark opening and before the front, so contents reaching below y
    // disappear behind the front panel. It is called before DrawChest returns, so the caller's
    // lambda may hold references to its locals.
    fill();
    p.Fill(Painter::RoundRect(x, y, w, h, 10),
           Painter::Linear({0, y}, {0, y + h}, {{0, Hex(0xB8743A)}, {1, Hex(0x7A4220)}}));
    for (float bx : {x + w * 0.18f, x + w * 0.82f})
        p.Fill(Painter::RoundRect(bx - 7, y, 14, h, 3), Hex(0xE0A830));
    p.Stroke(Painter::RoundRect(x, y, w, h, 10), 5, Hex(0xE0A830));
    p.Fill(Painter::RoundRect(cx - 12, y + 8, 24, 28, 5),
           Painter::Linear({0, y + 8}, {0, y + 36}, {{0, Hex(0xFFE37A)}, {1, Hex(0xC8800C)}}));
    p.Fill(Painter::Circle(cx, y + 20, 4), Hex(0x4A2410));
}

// A cloth sack tied at the neck, its contents heaped at the opening.
void DrawSack(PixelImage& img, float cx, float cy, float w, const std::function<void()>& top) {
    Painter p(img);
    auto bag = Painter::Union(Painter::Ellipse(cx, cy + w * 0.12f, w * 0.5f, w * 0.42f),
                              Painter::Polygon({{cx - w * 0.22f, cy - w * 0.3f},
                                                {cx + w * 0.22f, cy - w * 0.3f},
                                                {cx + w * 0.4f, cy},
                                                {cx - w * 0.4f, cy}}));
    p.Shadow(bag, {0, 8}, 10, {0, 0, 0, 0.4f});
    p.Fill(bag, Painter::Radial({cx - w * 0.15f, cy - w * 0.05f}, w * 0.7f,
                                {{0, Hex(0xD8B078)}, {1, Hex(0x8A6030)}}));
    // The contents go over the cloth, and the neck band drawn after them stays in front.
    top();
    p.Fill(Painter::RoundRect(cx - w * 0.25f, cy - w * 0.3f, w * 0.5f, w * 0.08f, 6), Hex(0x6A3A18));
}
}  // namespace

PixelImage IconArt::Coin(int size) {
    PixelImage img(size, size);
    DrawCoin(img, size / 2.0f, size / 2.0f - size * 0.02f, size * 0.42f);
    return img;
}

PixelImage IconArt::Gem(int size) {
    PixelImage img(size, size);
    DrawGem(img, size / 2.0f, size / 2.0f, size * 0.42f, 320);
    return img;
}

PixelImage IconArt::Exp(int size) {
    PixelImage img(size, size);
    DrawStar(img, size / 2.0f, size / 2.0f + size * 0.03f, size * 0.44f, Hex(0x7AE8FF), Hex(0x1A4AA8));
    return img;
}

// The shadow goes down first, then a drawing picked by n. A number other than 1 to 5 gets the
// chest.
PixelImage IconArt::CoinPack(int n) {
    PixelImage img(kIcon, kIcon);
    ArtKit::GroundShadow(img, 128, 214, 96, 16);
    switch (n) {
        case 1:
            CoinStack(img, 128, 186, 56, 4);
            break;
        case 2:
            CoinStack(img, 96, 190, 50, 5);
            CoinStack(img, 162, 198, 50, 3);
            break;
        case 3:
            CoinStack(img, 78, 188, 46, 5);
            CoinStack(img, 178, 188, 46, 6);
            CoinStack(img, 128, 204, 46, 8);
            break;
        case 4:
            // A pyramid of rows with 4, 3, 2 and 1 stacks, two coins in a stack and 26 pixels
            // between rows. Rows are centred on 128: the bottom one stands at x = 53, 103, 153 and
            // 203.
            for (int row = 0; row < 4; ++row)
                for (int i = 0; i <= 3 - row; ++i)
                    CoinStack(img, 128 + (i - (3 - row) * 0.5f) * 50, 200 - row * 26.0f, 30, 2);
            DrawCoin(img, 128, 92, 34);
            break;
        case 5:
            // The contents use absolute pixels that match the sack's centre and width, so the two
            // have to be moved together. i % 2 lifts alternate coins by 8 for an uneven heap.
            DrawSack(img, 128, 150, 150, [&] {
                for (int i = 0; i < 5; ++i) DrawCoinSide(img, 90 + i * 19.0f, 92 - (i % 2) * 8.0f, 22);
            });
            DrawCoin(img, 196, 196, 30);
            break;
        default:
            DrawChest(img, 128, 150, 190, [&] {
                for (int i = 0; i < 7; ++i) DrawCoinSide(img, 58 + i * 23.0f, 128 - (i % 3) * 9.0f, 24);
                DrawCoin(img, 128, 104, 26);
            });
            break;
    }
    return img;
}

PixelImage IconArt::GemPack(int n) {
    PixelImage img(kIcon, kIcon);
    ArtKit::GroundShadow(img, 128, 214, 96, 16);
    switch (n) {
        case 1:
            DrawGem(img, 128, 124, 80, 320);
            break;
        case 2:
            DrawGem(img, 92, 136, 62, 320);
            DrawGem(img, 164, 128, 70, 200);
            break;
        case 3:
            DrawGem(img, 78, 146, 52, 200);
            DrawGem(img, 178, 146, 52, 140);
            DrawGem(img, 128, 118, 66, 320);
            break;
        case 4:
            // Hues step down by 45 degrees: 320, 275, 230, 185, 140. The gems overlap, 34 apart at
            // radius 40, and the large one is drawn last on top.
            for (int i = 0; i < 5; ++i)
                DrawGem(img, 60 + i * 34.0f, 170 - (i % 2) * 18.0f, 40, 320 - i * 45.0f);
            DrawGem(img, 128, 100, 56, 280);
            break;
        case 5:
            DrawSack(img, 128, 150, 150, [&] {
                for (int i = 0; i < 4; ++i)
                    DrawGem(img, 96 + i * 22.0f, 84 - (i % 2) * 8.0f, 22, 320 - i * 60.0f);
            });
            break;
        default:
            DrawChest(img, 128, 150, 190, [&] {
                for (int i = 0; i < 6; ++i)
                    DrawGem(img, 62 + i * 26.0f, 118 - (i % 2) * 10.0f, 24, 330 - i * 50.0f);
            });
            break;
    }
    return img;
}

// Features come from Noise on a seed made from n, with a separate index for each random choice, so
// a new choice with its own index leaves the existing ones as they are.
PixelImage IconArt::Avatar(int n) {
    const uint32_t seed = 300u + static_cast<uint32_t>(n) * 7u;
    PixelImage img(kIcon, kIcon);
    Painter p(img);
    float bgHue = Noise::Range(seed, 0, 0, 360);
    p.Fill(Painter::RoundRect(0, 0, kIcon, kIcon, 0),
           Painter::Radial({128, 100}, 200,
                           {{0, Painter::Hsv(bgHue, 0.35f, 1.0f)}, {1, Painter::Hsv(bgHue, 0.7f, 0.75f)}}));
    // The divisors 5 and 6 below repeat the lengths of these tables; adding a colour needs the
    // divisor changed as well, and alters existing faces.
    static const uint32_t skins[5] = {0xFFDBB8, 0xF0C08A, 0xD8965E, 0xA8683A, 0x6E4022};
    static const uint32_t hairs[6] = {0x2A1A10, 0x5A3416, 0xC8862A, 0xE8D070, 0x8A1A10, 0x303848};
    Color skin = Hex(skins[Noise::Hash(seed, 1) % 5]);
    Color hair = Hex(hairs[Noise::Hash(seed, 2) % 6]);
    int style = static_cast<int>(Noise::Hash(seed, 3) % 5);
    bool glasses = Noise::Hash(seed, 4) % 4 == 0;
    // Lies 120 to 180 degrees round from the background hue, so the shirt stands out. The sum can
    // pass 360, up to 540, and is left to Hsv.
    Color shirt = Painter::Hsv(bgHue + 150 + Noise::Range(seed, 5, -30, 30), 0.65f, 0.85f);
    // Shoulders.
    p.Fill(Painter::Ellipse(128, 262, 104, 74),
           Painter::Linear({0, 190}, {0, 256}, {{0, shirt}, {1, Painter::Shade(shirt, 0.7f)}}));
    p.Fill(Painter::RoundRect(110, 160, 36, 40, 14), Painter::Shade(skin, 0.85f));
    // Long hair falls behind the head.
    if (style == 2)
        for (float x : {74.0f, 182.0f})
            p.Fill(Painter::Capsule({x, 96}, {x + (x < 128 ? -4.0f : 4.0f), 178}, 20),
                   Painter::Shade(hair, 0.85f));
    // The head goes over the neck and the long hair, which leaves that hair showing beside and
    // below the face.
    p.Fill(Painter::Ellipse(128, 118, 58, 66),
           Painter::Radial({112, 100}, 90,
                           {{0, Painter::Shade(skin, 1.06f)}, {1, Painter::Shade(skin, 0.85f)}}));
    for (float ex : {70.0f, 186.0f}) p.Fill(Painter::Ellipse(ex, 124, 10, 15), Painter::Shade(skin, 0.9f));
    // Hair on top.
    auto cap = Painter::Intersect(Painter::Ellipse(128, 104, 64, 62),
                                  Painter::RoundRect(56, 30, 144, 58 + (style == 1 ? 6.0f : 0.0f), 0));
    // cap is the top of an ellipse cut off at y = 88, which keeps the forehead free; style 1
    // lowers the cut to 94. The default case is style 4.
    switch (style) {
        case 0:
            p.Fill(cap, hair);
            break;
        case 1:
            // Seven spikes from x = 76 to 178 with tips at 34 and 42 in turn. The cap drawn next
            // covers their bases and joins them.
            for (int i = 0; i < 7; ++i) {
                float x = 76 + i * 17.0f;
                p.Fill(Painter::Polygon({{x - 14, 80}, {x, 34 + (i % 2) * 8.0f}, {x + 14, 80}}), hair);
            }
            p.Fill(cap, hair);
            break;
        case 2:
            p.Fill(cap, hair);
            break;
        case 3:
            p.Fill(cap, hair);
            p.Fill(Painter::Circle(128, 40, 24), hair);
            break;
        default: {
            // A cap with a peak.
            Color c = Painter::Hsv(bgHue + 200, 0.7f, 0.8f);
            p.Fill(Painter::Intersect(Painter::Ellipse(128, 100, 66, 60),
                                      Painter::RoundRect(56, 30, 144, 62, 0)),
                   c);
            p.Fill(Painter::Ellipse(150, 90, 56, 12), Painter::Shade(c, 0.8f));
            break;
        }
    }
    // Face.
    for (float ex : {106.0f, 150.0f}) {
        p.Fill(Painter::Ellipse(ex, 122, 7, 9), Hex(0x2A1A14));
        p.Fill(Painter::Circle(ex + 2, 119, 2.5f), Hex(0xFFFFFF));
        p.Fill(Painter::Capsule({ex - 10, 104}, {ex + 8, 102}, 2.5f), Painter::Shade(hair, 0.8f));
    }
    p.Fill(Painter::Ellipse(90, 142, 10, 6), Hex(0xFF7A7A, 0.3f));
    p.Fill(Painter::Ellipse(166, 142, 10, 6), Hex(0xFF7A7A, 0.3f));
    // The upper ellipse cuts the lower one down to a crescent, about y = 151 to 161 at its middle.
    auto smile = Painter::Subtract(Painter::Ellipse(128, 148, 20, 13), Painter::Ellipse(128, 140, 24, 11));
    p.Fill(smile, Hex(0x8A2A20));
    // Last, so the frames lie over the eyes. The bridge from 120 to 136 just meets lenses of
    // radius 15 around 106 and 150.
    if (glasses) {
        for (float ex : {106.0f, 150.0f}) p.Stroke(Painter::Circle(ex, 122, 15), 4, Hex(0x202020));
        p.Fill(Painter::Capsule({120, 120}, {136, 120}, 2), Hex(0x202020));
    }
    return img;
}

PixelImage IconArt::DefaultAvatar() {
    PixelImage img(kIcon, kIcon);
    Painter p(img);
    p.Fill(Painter::RoundRect(0, 0, kIcon, kIcon, 0),
           Painter::Linear({0, 0}, {0, kIcon}, {{0, Hex(0xDCE2EE)}, {1, Hex(0xA8B2C8)}}));
    p.Fill(Painter::Circle(128, 104, 52), Hex(0xF4F6FA));
    // Centred near the bottom edge, so little more than the upper half shows, as shoulders.
    p.Fill(Painter::Ellipse(128, 250, 96, 78), Hex(0xF4F6FA));
    return img;
}

PixelImage IconArt::EmptyAvatar() {
    PixelImage img(kIcon, kIcon);
    Painter p(img);
    p.Fill(Painter::RoundRect(0, 0, kIcon, kIcon, 0),
           Painter::Linear({0, 0}, {0, kIcon}, {{0, Hex(0x2A3150)}, {1, Hex(0x141830)}}));
    p.Stroke(Painter::Circle(128, 128, 84), 6, Hex(0x5A6490));
    FontRaster* font = FontRaster::Shared(FontRaster::SystemFont("DejaVuSans-Bold.ttf"));
    // Without the font the picture keeps its empty ring. The rendered mask is placed by its own
    // size, so it is centred whatever its width.
    if (font) {
        AlphaMask q = font->Render("?", 120);
        p.FillMask(q, 128 - q.width / 2.0f, 128 - q.height / 2.0f, Painter::Solid(Hex(0x8A94C0)));
    }
    return img;
}
