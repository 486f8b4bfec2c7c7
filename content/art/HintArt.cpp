/*
 * Paints the four hint pictures from vector shapes, back to front. The coordinates are absolute
 * pixels that fit the sizes in the header, so a size cannot change without its drawing. A figure's
 * parts are mostly joined into one silhouette, which gets a grown dark copy behind it as an
 * outline before the fill and details go on.
 */
#include "content/art/HintArt.h"

#include <cmath>

#include "engine/assets/Painter.h"

namespace {
Color Hex(uint32_t c, float a = 1.0f) {
    return Painter::Hex(c, a);
}
const Color kInk = Painter::Hex(0x1A1E4A);

// Outlined cartoon drawing: a dark silhouette grown around the shape, then the light fill.
void Inked(Painter& p, const Painter::Shape& s, const Painter::Paint& fill, float ink = 5) {
    // The three layers must go in this order: the fill hides the middle of the grown ink and
    // leaves a rim as wide as the ink parameter.
    p.Shadow(s, {4, 8}, 8, {0, 0, 0, 0.3f});
    p.Fill(Painter::Grow(s, ink), kInk);
    p.Fill(s, fill);
}
}  // namespace

PixelImage HintArt::Hand() {
    PixelImage img(kHandSize.first, kHandSize.second);
    Painter p(img);
    // The tip of the index finger is the touch point: centred at the top.
    auto index = Painter::Capsule({96, 30}, {96, 120}, 19);
    auto palm = Painter::RoundRect(54, 104, 96, 92, 34);
    auto thumb = Painter::Capsule({58, 150}, {30, 112}, 17);
    Painter::Shape fingers = Painter::Capsule({112, 118}, {140, 118}, 15);
    fingers = Painter::Union(fingers, Painter::Capsule({110, 146}, {142, 146}, 15));
    fingers = Painter::Union(fingers, Painter::Capsule({108, 172}, {138, 172}, 14));
    auto cuff = Painter::RoundRect(52, 190, 100, 50, 14);
    // Joined into one shape before inking, so the outline runs round the whole hand and not across
    // it where fingers, palm and cuff overlap.
    auto hand =
        Painter::Union(Painter::Union(Painter::Union(index, palm), Painter::Union(thumb, fingers)), cuff);
    auto glove = Painter::Linear({40, 20}, {150, 240}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xD4DCEE)}});
    Inked(p, hand, glove);
    // Creases: the folded fingers, the nail and the cuff seam.
    for (float y : {132.0f, 159.0f}) p.Fill(Painter::Capsule({112, y}, {144, y}, 2.2f), kInk);
    p.Fill(Painter::RoundRect(52, 186, 100, 8, 3), kInk);
    p.Fill(Painter::RoundRect(58, 198, 88, 36, 10),
           Painter::Linear({0, 198}, {0, 234}, {{0, Hex(0x5CC4FF)}, {1, Hex(0x1A6AE0)}}));
    p.Fill(Painter::Ellipse(96, 40, 10, 12), Hex(0xFFFFFF));
    p.Stroke(Painter::Ellipse(96, 40, 10, 12), 2, Hex(0xB8C2DA));
    return img;
}

PixelImage HintArt::SwipeArrow() {
    PixelImage img(kSwipeArrowSize.first, kSwipeArrowSize.second);
    Painter p(img);
    auto head = Painter::Polygon({{48, 8}, {88, 64}, {62, 64}, {62, 248}, {34, 248}, {34, 64}, {8, 64}});
    // Runs from the tail up: clear at y = 248, 0.75 opaque at y = 140 and solid at the tip.
    auto fade = Painter::Linear(
        {0, 248}, {0, 8}, {{0, Hex(0xFFFFFF, 0)}, {0.45f, Hex(0xFFFFFF, 0.75f)}, {1, Hex(0xFFFFFF, 1)}});
    // The outline needs its own fade, or the dark edge would stay visible where the white has
    // gone.
    auto inkFade = Painter::Linear(
        {0, 248}, {0, 8}, {{0, Hex(0x1A1E4A, 0)}, {0.45f, Hex(0x1A1E4A, 0.5f)}, {1, Hex(0x1A1E4A, 0.7f)}});
    p.Fill(Painter::Grow(head, 4), inkFade);
    p.Fill(head, fade);
    p.Fill(Painter::Intersect(head, Painter::RoundRect(0, 0, 96, 72, 0)),
           Painter::Linear({0, 8}, {0, 64}, {{0, Hex(0xFFE45A)}, {1, Hex(0xFF9A1A)}}));
    return img;
}

PixelImage HintArt::Phone() {
    PixelImage img(kPhoneSize.first, kPhoneSize.second);
    Painter p(img);
    auto body = Painter::RoundRect(14, 10, 148, 276, 26);
    p.Shadow(body, {4, 10}, 10, {0, 0, 0, 0.35f});
    p.Fill(Painter::Grow(body, 4), kInk);
    p.Fill(body, Painter::Linear({14, 10}, {162, 286}, {{0, Hex(0x4A5470)}, {1, Hex(0x20263A)}}));
    auto screen = Painter::RoundRect(24, 34, 128, 226, 10);
    p.Fill(screen, Painter::Linear({0, 34}, {0, 260}, {{0, Hex(0x2A3A9A)}, {1, Hex(0x5AC4FF)}}));
    // A little lane with a ball on the screen.
    p.Fill(Painter::Intersect(screen, Painter::Polygon({{78, 60}, {98, 60}, {134, 262}, {42, 262}})),
           Hex(0xF0C890));
    p.Fill(Painter::Circle(88, 214, 16),
           Painter::Radial({82, 208}, 20, {{0, Hex(0x7AA8FF)}, {1, Hex(0x1A3A9A)}}));
    p.Fill(Painter::Circle(82, 208, 4), Hex(0xFFFFFF, 0.8f));
    for (float x : {82.0f, 88.0f, 94.0f}) p.Fill(Painter::Ellipse(x, 66, 3, 6), Hex(0xFFFFFF));
    p.Fill(Painter::RoundRect(68, 18, 40, 7, 3.5f), Hex(0x10141F));
    p.Fill(Painter::Intersect(body, Painter::Polygon({{14, 10}, {110, 10}, {14, 150}})),
           Hex(0xFFFFFF, 0.12f));
    return img;
}

PixelImage HintArt::TiltArrow() {
    PixelImage img(kTiltArrowSize.first, kTiltArrowSize.second);
    Painter p(img);
    // An arc over the phone with a head at each end: tilt left or right.
    const float cx = 144, cy = 250, r = 200;
    // The centre is far below the 112-pixel image, so just the top of the ring shows, its middle
    // line peaking at y = 50.
    auto arc = Painter::Intersect(
        Painter::Subtract(Painter::Circle(cx, cy, r + 11), Painter::Circle(cx, cy, r - 11)),
        Painter::RoundRect(52, 0, 184, 112, 0));
    // Builds an arrowhead on the circle at deg: t follows the arc in the direction dir, n points
    // outwards. The point lies 34 pixels along t, and the base is 52 wide across the band of 22.
    auto head = [&](float deg, float dir) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 tip{cx + std::cos(a) * r, cy + std::sin(a) * r};
        Vector2 t{-std::sin(a) * dir, std::cos(a) * dir}, n{std::cos(a), std::sin(a)};
        return Painter::Polygon({{tip.x + t.x * 34, tip.y + t.y * 34},
                                 {tip.x + n.x * 26, tip.y + n.y * 26},
                                 {tip.x - n.x * 26, tip.y - n.y * 26}});
    };
    // Angle at which the circle meets the clip at x = 52: acos(-92 / 200) is about 117 degrees. It
    // is negated because y grows downwards, and 180 - 117 = 63 gives the matching end at x = 236.
    float edge = std::acos((52 - cx) / r) * Mathf::Rad2Deg;
    auto shape = Painter::Union(arc, Painter::Union(head(-edge, -1), head(-(180 - edge), 1)));
    p.Shadow(shape, {3, 6}, 6, {0, 0, 0, 0.3f});
    p.Fill(Painter::Grow(shape, 4), kInk);
    p.Fill(shape, Painter::Linear({0, 40}, {0, 100}, {{0, Hex(0xFFE45A)}, {1, Hex(0xFF8A10)}}));
    return img;
}
