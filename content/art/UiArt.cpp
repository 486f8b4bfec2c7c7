/*
 * Draws the interface sprites in code, each function painting a new image from back to front, so
 * later fills cover earlier ones. Buttons and the ribbon go through Raised, which takes its three
 * colours from a Tone; the panels and frames go through ArtKit::Panel, and the two pin pictures
 * are drawn large and reduced. Nothing is kept between calls except a constant colour table. The
 * backs and fills of the bars are separate sprites whose outlines must stay matched.
 */
#include "content/art/UiArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/PinTextures.h"
#include "engine/assets/Painter.h"

namespace {
Color Hex(uint32_t c, float a = 1.0f) {
    return Painter::Hex(c, a);
}

// Three 0xRRGGBB colours for one control: light and dark are the ends of the body gradient, and
// rim is the outline around it.
struct Tone {
    uint32_t light, dark, rim;
};
// Names match exactly, including case, and an unknown one falls back to Blue. The "Blue" entry
// must therefore stay in the table, as at() would throw without it.
Tone ToneOf(const std::string& colour) {
    static const std::map<std::string, Tone> tones = {
        {"Green", {0x7AE04A, 0x2E9A1A, 0x1A5A0C}},  {"Blue", {0x5CC4FF, 0x1A6AE0, 0x0C347A}},
        {"Orange", {0xFFC23A, 0xFF7A10, 0x9A3A00}}, {"Red", {0xFF7A6A, 0xD8262A, 0x7A0C10}},
        {"Gray", {0xD8DCE6, 0x8A90A4, 0x444A5E}},   {"Purple", {0xC88AFF, 0x7A2AD8, 0x3A0C70}},
        {"Yellow", {0xFFEA6A, 0xFFB800, 0x8A5A00}}};
    auto it = tones.find(colour);
    return it == tones.end() ? tones.at("Blue") : it->second;
}

// A glossy raised control: rim, a deeper lip at the bottom, graded body, gloss and highlight.
void Raised(PixelImage& img, float x, float y, float w, float h, float radius, const Tone& t) {
    // The layers build inwards from the outline, so h must exceed 16 (two insets of 4 plus the lip
    // of 8) and radius must exceed 8, or the body or gloss would have no size or corner radius
    // left.
    Painter p(img);
    auto outer = Painter::RoundRect(x, y, w, h, radius);
    p.Shadow(outer, {0, 4}, 6, {0, 0, 0, 0.35f});
    p.Fill(outer, Hex(t.rim));
    float in = 4, lip = 8;
    auto body = Painter::RoundRect(x + in, y + in, w - 2 * in, h - 2 * in - lip, radius - in);
    // The lip is the body's shape moved down by 8 and filled darker. Painted before the body, it
    // shows only as a strip underneath: for Button the body covers y 10 to 106 and the lip reaches
    // 114.
    p.Fill(Painter::RoundRect(x + in, y + in + lip, w - 2 * in, h - 2 * in - lip, radius - in),
           Painter::Shade(Hex(t.dark), 0.72f));
    p.Fill(body, Painter::Linear({0, y + in}, {0, y + h - in - lip}, {{0, Hex(t.light)}, {1, Hex(t.dark)}}));
    float bh = h - 2 * in - lip;
    auto gloss = Painter::Intersect(
        body, Painter::RoundRect(x + in + 6, y + in + 3, w - 2 * in - 12, bh * 0.46f, radius - in - 4));
    // The gloss shape is 46% of the body's height but its gradient runs over 50% from the body's
    // top, so some white is left at its lower edge.
    p.Fill(gloss, Painter::Linear({0, y + in}, {0, y + in + bh * 0.5f},
                                  {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0.08f}}}));
}

// Renders at 4x and scales down: for small pictures whose shading would be coarse at size.
PixelImage Supersampled(int w, int h, const std::function<void(PixelImage&, float scale)>& draw) {
    // The callback receives a canvas four times the final size and must multiply all its
    // coordinates by the scale it is given; otherwise the picture would fill only the top left
    // corner.
    PixelImage big(w * 4, h * 4);
    draw(big, 4.0f);
    return big.Resized(w, h);
}

}  // namespace

PixelImage UiArt::Panel() {
    PixelImage img(kPanelSize.first, kPanelSize.second);
    ArtKit::Panel(img, 8, 6, 176, 176, {Hex(0xFFFFFF), Hex(0xDFE6F6), Hex(0x27336E), 36, 5, 8, 0.0f});
    return img;
}

PixelImage UiArt::PanelDark() {
    PixelImage img(kPanelSize.first, kPanelSize.second);
    // The two fill colours have alpha 0.94, so what lies behind the panel shows through slightly,
    // while the third colour is opaque.
    ArtKit::Panel(img, 8, 6, 176, 176,
                  {Hex(0x2E3B7E, 0.94f), Hex(0x161D48, 0.94f), Hex(0x6A7AD0), 36, 4, 8, 0.12f});
    return img;
}

PixelImage UiArt::Ribbon() {
    PixelImage img(512, 144);
    Painter p(img);
    // Folded tails behind, then the band.
    for (int side = 0; side < 2; ++side) {
        // The right tail mirrors the left one: x is the outer end and d points inwards. On the
        // left the tail spans 8 to 78 with its notch at 32, and the band starting at 50 hides the
        // inner 28 pixels.
        float x = side ? 512 - 8.0f : 8.0f, d = side ? -1.0f : 1.0f;
        p.Fill(Painter::Polygon({{x, 46}, {x + d * 70, 46}, {x + d * 70, 122}, {x, 122}, {x + d * 24, 84}}),
               Hex(0xB8380A));
        // This darker triangle is the fold. The band ends at y = 112, so only the part of the
        // triangle below that stays visible, joining the tail to the band.
        p.Fill(Painter::Polygon({{x + d * 54, 106}, {x + d * 70, 122}, {x + d * 70, 106}}), Hex(0x6A1A04));
    }
    Raised(img, 50, 22, 412, 90, 18, {0xFFB23A, 0xF0560A, 0x8A2A04});
    return img;
}

PixelImage UiArt::Frame(bool selected) {
    PixelImage img(192, 192);
    Painter p(img);
    // The highlight is a shadow with no offset, so it spreads evenly on all sides. It has to go
    // down before the panel, which covers its middle.
    if (selected) p.Shadow(Painter::RoundRect(10, 10, 172, 172, 30), {0, 0}, 10, Hex(0xFFD23A, 0.9f));
    ArtKit::Panel(img, 10, 8, 172, 172,
                  {Hex(0xF4F8FF), Hex(0xC8D6F0), selected ? Hex(0xFFB800) : Hex(0x8A9AC8), 30,
                   selected ? 6.0f : 3.0f, 6, 0.3f});
    return img;
}

PixelImage UiArt::Slot() {
    PixelImage img(128, 128);
    Painter p(img);
    auto box = Painter::RoundRect(4, 4, 120, 120, 24);
    p.Fill(box, Painter::Linear({0, 4}, {0, 124}, {{0, Hex(0x121838)}, {1, Hex(0x2A3468)}}));
    // Inner shadow along the top edge and a light lower lip: the slot reads as sunk.
    p.Stroke(Painter::Grow(box, -2), 4,
             Painter::Linear({0, 4}, {0, 40}, {{0, Hex(0x000000, 0.5f)}, {1, Hex(0x000000, 0)}}));
    p.Stroke(box, 2, Painter::Linear({0, 90}, {0, 124}, {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xFFFFFF, 0.35f)}}));
    return img;
}

PixelImage UiArt::Button(const std::string& colour) {
    PixelImage img(256, 128);
    // The outline ends at y = 118, leaving 10 rows beneath it for the shadow that Raised drops by
    // 4 pixels.
    Raised(img, 8, 6, 240, 112, 40, ToneOf(colour));
    return img;
}

PixelImage UiArt::RoundButton(const std::string& colour) {
    PixelImage img(128, 128);
    // A radius of 56 is half the width of 112, so the outline is a circle stretched by just 2
    // pixels in height.
    Raised(img, 8, 6, 112, 114, 56, ToneOf(colour));
    return img;
}

PixelImage UiArt::Toggle(bool on) {
    PixelImage img(160, 80);
    Painter p(img);
    auto pill = Painter::RoundRect(4, 6, 152, 68, 34);
    Tone t = on ? ToneOf("Green") : ToneOf("Gray");
    p.Fill(pill, Hex(t.rim));
    // The gradient runs from dark to light, the reverse of Raised, so the track looks hollow. Its
    // inner height is 68 - 2 * 4 = 60, the same as the diameter of the disc in ToggleKnob; change
    // both together.
    p.Fill(Painter::Grow(pill, -4),
           Painter::Linear({0, 10}, {0, 70}, {{0, Painter::Shade(Hex(t.dark), 0.8f)}, {1, Hex(t.light)}}));
    p.Stroke(Painter::Grow(pill, -5), 3,
             Painter::Linear({0, 10}, {0, 30}, {{0, Hex(0x000000, 0.35f)}, {1, Hex(0x000000, 0)}}));
    return img;
}

PixelImage UiArt::ToggleKnob() {
    PixelImage img(80, 80);
    Painter p(img);
    p.Shadow(Painter::Circle(40, 40, 30), {0, 3}, 5, {0, 0, 0, 0.4f});
    p.Fill(Painter::Circle(40, 40, 30),
           Painter::Linear({0, 10}, {0, 70}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xD0D6E4)}}));
    p.Stroke(Painter::Circle(40, 40, 29), 2, Hex(0x9AA4BC));
    return img;
}

PixelImage UiArt::BarBack() {
    PixelImage img(256, 48);
    Painter p(img);
    auto pill = Painter::RoundRect(2, 2, 252, 44, 22);
    p.Fill(pill, Hex(0x0E1230));
    // Shrinking the pill by 3 leaves a trough from 5 to 251 across and 5 to 43 down. BarFill draws
    // exactly that rectangle on a canvas of the same size, so the two line up when overlaid.
    p.Fill(Painter::Grow(pill, -3),
           Painter::Linear({0, 5}, {0, 43}, {{0, Hex(0x1A2048)}, {1, Hex(0x2E3A78)}}));
    p.Stroke(pill, 2, Painter::Linear({0, 30}, {0, 46}, {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xFFFFFF, 0.3f)}}));
    return img;
}

PixelImage UiArt::BarFill(const std::string& colour) {
    PixelImage img(256, 48);
    Tone t = ToneOf(colour);
    Painter p(img);
    auto pill = Painter::RoundRect(5, 5, 246, 38, 19);
    p.Fill(pill, Painter::Linear({0, 5}, {0, 43}, {{0, Hex(t.light)}, {1, Hex(t.dark)}}));
    p.Fill(Painter::Intersect(pill, Painter::RoundRect(12, 8, 232, 14, 7)), Hex(0xFFFFFF, 0.45f));
    return img;
}

PixelImage UiArt::LoadingBack() {
    PixelImage img(512, 72);
    Painter p(img);
    auto pill = Painter::RoundRect(4, 4, 504, 64, 32);
    p.Shadow(pill, {0, 3}, 6, {0, 0, 0, 0.4f});
    p.Fill(pill, Hex(0xE8ECF8));
    // The trough spans 10 to 502 across and 10 to 62 down, which is the pill that LoadingFill
    // paints. Altering this inset means altering the pill there too.
    p.Fill(Painter::Grow(pill, -6),
           Painter::Linear({0, 10}, {0, 62}, {{0, Hex(0x10163A)}, {1, Hex(0x2A3470)}}));
    return img;
}

PixelImage UiArt::LoadingFill() {
    PixelImage img(512, 72);
    Painter p(img);
    auto pill = Painter::RoundRect(10, 10, 492, 52, 26);
    // Warm candy stripes; the period divides the width so the fill may be tiled.
    p.Fill(pill,
           [ramp = std::vector<Painter::Stop>{{0, Hex(0xFFE06A)}, {1, Hex(0xFF8A10)}}](float x, float y) {
               // Adding y to x slants the stripes by 45 degrees. At y = 20, x = 12 gives s = 0 and
               // starts a plain stripe, and x = 28 gives s = 0.5 and starts a darker one, so each
               // is 16 pixels wide.
               float s = std::fmod((x + y) / 32.0f, 1.0f);
               Color a = Painter::Gradient(ramp, (y - 10) / 52.0f);
               return s < 0.5f ? a : Painter::Shade(a, 0.88f);
           });
    p.Fill(Painter::Intersect(pill, Painter::RoundRect(20, 14, 472, 18, 9)), Hex(0xFFFFFF, 0.5f));
    return img;
}

// Each branch only builds a shape on the 96 by 96 canvas; the shadow and fill at the end are
// shared by all glyphs. A name that matches no branch draws the gift.
PixelImage UiArt::Glyph(const std::string& name) {
    PixelImage img(96, 96);
    Painter p(img);
    Painter::Shape s;
    const float c = 48;
    if (name == "Close") {
        s = Painter::Union(Painter::Rotated(Painter::RoundRect(12, 39, 72, 18, 9), 45, c, c),
                           Painter::Rotated(Painter::RoundRect(12, 39, 72, 18, 9), -45, c, c));
    } else if (name == "Back" || name == "Left" || name == "Right") {
        if (name == "Back") {
            // The shaft starts at x = 36, inside the triangle that ends at 44, so no gap shows
            // between them.
            s = Painter::Union(Painter::Polygon({{16, 48}, {44, 20}, {44, 76}}),
                               Painter::RoundRect(36, 40, 44, 16, 6));
        } else {
            s = Painter::Union(Painter::Capsule({56, 22}, {32, 48}, 8),
                               Painter::Capsule({32, 48}, {56, 74}, 8));
            // The chevron is symmetric about y = 48, so a half turn about the centre gives the
            // same result as a mirror image.
            if (name == "Right") s = Painter::Rotated(s, 180, c, c);
        }
    } else if (name == "Settings") {
        // Each tooth reaches from y = 12 to 32 before rotation, while the disc's top is at 22, so
        // half of it is buried and half sticks out. The hole is cut last, from the finished gear.
        Painter::Shape gear = Painter::Circle(c, c, 26);
        for (int i = 0; i < 8; ++i)
            gear = Painter::Union(gear,
                                  Painter::Rotated(Painter::RoundRect(41, 12, 14, 20, 3), i * 45.0f, c, c));
        s = Painter::Subtract(gear, Painter::Circle(c, c, 11));
    } else if (name == "Pause") {
        s = Painter::Union(Painter::RoundRect(26, 20, 16, 56, 5), Painter::RoundRect(54, 20, 16, 56, 5));
    } else if (name == "Play") {
        s = Painter::Grow(Painter::Polygon({{32, 22}, {74, 48}, {32, 74}}), 4);
    } else if (name == "Check") {
        s = Painter::Union(Painter::Capsule({22, 50}, {40, 68}, 8), Painter::Capsule({40, 68}, {74, 28}, 8));
    } else if (name == "Lock") {
        // The inner cut runs down to y = 62, past the shackle's own end at 56, which leaves two
        // open legs 10 pixels thick. It must be made before the body is joined on, or it would
        // also bite into the body, which starts at 42.
        auto shackle =
            Painter::Subtract(Painter::RoundRect(28, 12, 40, 44, 20), Painter::RoundRect(38, 22, 20, 40, 10));
        auto body = Painter::RoundRect(20, 42, 56, 42, 9);
        s = Painter::Subtract(
            Painter::Union(shackle, body),
            Painter::Union(Painter::Circle(c, 58, 6), Painter::RoundRect(45, 58, 6, 14, 2)));
    } else if (name == "Plus") {
        s = Painter::Union(Painter::RoundRect(40, 18, 16, 60, 6), Painter::RoundRect(18, 40, 60, 16, 6));
    } else if (name == "Home") {
        // The roof's lower edge at 46 overlaps the walls, which begin at 42. The door reaches y =
        // 82, the bottom of the walls, so it is an open notch and not a hole.
        auto roof = Painter::Polygon({{c, 14}, {84, 46}, {12, 46}});
        auto house = Painter::RoundRect(22, 42, 52, 40, 4);
        s = Painter::Subtract(Painter::Union(Painter::Grow(roof, 2), house),
                              Painter::RoundRect(41, 58, 14, 24, 3));
    } else if (name == "Music") {
        s = Painter::Union(Painter::Union(Painter::Ellipse(30, 70, 13, 10), Painter::Ellipse(68, 62, 13, 10)),
                           Painter::Union(Painter::Union(Painter::RoundRect(38, 20, 7, 50, 2),
                                                         Painter::RoundRect(76, 14, 7, 48, 2)),
                                          Painter::Polygon({{38, 20}, {83, 12}, {83, 26}, {38, 34}})));
    } else if (name == "Sound") {
        s = Painter::Polygon({{14, 36}, {32, 36}, {52, 16}, {52, 80}, {32, 60}, {14, 60}});
        // Each wave is a ring 6 pixels thick around (50, 48), clipped to a wedge that opens to the
        // right from (58, 48). Without the wedge, full circles would run through the speaker.
        for (float r : {20.0f, 33.0f}) {
            auto arc = Painter::Subtract(Painter::Circle(50, 48, r + 3), Painter::Circle(50, 48, r - 3));
            s = Painter::Union(s, Painter::Intersect(arc, Painter::Polygon({{58, 48}, {96, 6}, {96, 90}})));
        }
    } else if (name == "Trophy") {
        // The circle's widest row is y = 26, and clipping at 14 gives the cup a flat rim. The
        // handles are one wide loop whose middle the cup covers, leaving 8 pixels showing on
        // either side.
        auto cup = Painter::Intersect(Painter::Circle(c, 26, 28), Painter::RoundRect(20, 14, 56, 40, 0));
        auto handles =
            Painter::Subtract(Painter::RoundRect(12, 18, 72, 24, 12), Painter::RoundRect(20, 24, 56, 12, 6));
        s = Painter::Union(
            Painter::Union(cup, handles),
            Painter::Union(Painter::RoundRect(43, 50, 10, 18, 2), Painter::RoundRect(28, 68, 40, 12, 4)));
    } else {  // Gift
        auto box = Painter::RoundRect(18, 42, 60, 40, 5);
        auto lid = Painter::RoundRect(14, 30, 68, 14, 4);
        auto bows = Painter::Union(Painter::Ellipse(36, 24, 12, 8), Painter::Ellipse(60, 24, 12, 8));
        // The ribbon is a gap cut from y = 30 to 82, the full height of lid and box together, so
        // whatever lies behind the glyph shows through it.
        s = Painter::Subtract(Painter::Union(Painter::Union(box, lid), bows),
                              Painter::RoundRect(44, 30, 8, 52, 0));
    }
    p.Shadow(s, {0, 3}, 4, {0, 0, 0, 0.35f});
    p.Fill(s, Painter::Linear({0, 12}, {0, 84}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE2E8F6)}}));
    return img;
}

PixelImage UiArt::BottleOn() {
    return Supersampled(96, 96,
                        [](PixelImage& img, float k) { ArtKit::Pin(img, nullptr, 48 * k, 92 * k, 88 * k); });
}

PixelImage UiArt::BottleOff() {
    // Knocked over: lying towards the lower right, greyed out, in the same frame as a standing pin.
    return Supersampled(96, 96, [](PixelImage& img, float k) {
        // The pin is drawn upright on its own canvas because the rotation turns a whole image. The
        // result is then placed 14 final pixels lower, which is 56 on the enlarged canvas.
        PixelImage upright(img.width, img.height);
        ArtKit::Pin(upright, nullptr, 48 * k, 88 * k, 80 * k, {0.45f, 0.47f, 0.53f, 0.9f});
        img.Draw(ArtKit::Rotated(upright, 72, 48 * k, 48 * k), 0, static_cast<int>(14 * k));
    });
}

PixelImage UiArt::Glow() {
    PixelImage img(128, 128);
    // Alpha falls quickly to 0.45 at 35% of the radius, then slowly to zero at the circle's edge,
    // so no outline is visible.
    Painter(img).Fill(
        Painter::Circle(64, 64, 64),
        Painter::Radial({64, 64}, 64, {{0, {1, 1, 1, 1}}, {0.35f, {1, 1, 1, 0.45f}}, {1, {1, 1, 1, 0}}}));
    return img;
}

PixelImage UiArt::Sparkle() {
    PixelImage img(64, 64);
    Painter p(img);
    p.Fill(Painter::Circle(32, 32, 30),
           Painter::Radial({32, 32}, 30, {{0, {1, 1, 1, 0.7f}}, {1, {1, 1, 1, 0}}}));
    p.Fill(Painter::Star(32, 32, 30, 4, 4, 0), Hex(0xFFFFFF));
    return img;
}

PixelImage UiArt::Shine() {
    PixelImage img(256, 256);
    Painter p(img);
    // Sixteen soft rays fading outwards, for reward pop-ups to spin behind an item.
    for (int i = 0; i < 16; ++i) {
        // Rays are 10 degrees wide and 22.5 apart, leaving gaps of 12.5: ray 1 covers 17.5 to 27.5
        // degrees. Sixteen steps make exactly 360, so the spacing has no break.
        float a0 = (i * 22.5f - 5) * Mathf::Deg2Rad, a1 = (i * 22.5f + 5) * Mathf::Deg2Rad;
        p.Fill(Painter::Polygon({{128, 128},
                                 {128 + std::cos(a0) * 128, 128 + std::sin(a0) * 128},
                                 {128 + std::cos(a1) * 128, 128 + std::sin(a1) * 128}}),
               Painter::Radial({128, 128}, 128, {{0, Hex(0xFFF6C0, 0.9f)}, {1, Hex(0xFFD23A, 0)}}));
    }
    // Painted last, this disc covers the point where the rays converge and fades out at radius 60.
    p.Fill(Painter::Circle(128, 128, 60),
           Painter::Radial({128, 128}, 60, {{0, Hex(0xFFFFFF, 0.9f)}, {1, Hex(0xFFF0A0, 0)}}));
    return img;
}
