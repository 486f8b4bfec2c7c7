/*
 * Builds the title pictures by layering: a backdrop or scenery first, lettering from ArtKit::Word
 * on top. Each banner's text, size, style and margin sit in one small function returning a
 * Lettering, which both the painter and SizeOf read, so the measured and the painted size stay in
 * step. The VS badge, logo and splash are composed by hand instead, the splash reusing the
 * background and a shrunken logo. Pictures are painted afresh on each call, with fixed noise seeds
 * placing the sparkles, streaks and lights.
 */
#include "content/art/WordArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/BallTextures.h"
#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"

namespace {
Color Hex(uint32_t c, float a = 1.0f) {
    return Painter::Hex(c, a);
}

// A word centred over a backdrop drawn first into a canvas with room around the word.
PixelImage Backed(const PixelImage& word, int padX, int padY,
                  const std::function<void(PixelImage&, float cx, float cy)>& backdrop) {
    // The margin counts twice: a 600 x 200 word with margins 70 and 60 gives a 740 x 320 canvas,
    // centre (370, 160), and the word goes in at (70, 60).
    PixelImage img(word.width + 2 * padX, word.height + 2 * padY);
    backdrop(img, img.width / 2.0f, img.height / 2.0f);
    img.Draw(word, padX, padY);
    return img;
}

// A spiky starburst behind a word.
void Burst(PixelImage& img, float cx, float cy, float rx, float ry, Color inner, Color outer) {
    Painter p(img);
    std::vector<Vector2> pts;
    const int spikes = 18;
    // Points are 10 degrees apart, 36 in all. Odd ones pull in to 0.72 of the radius, even ones
    // reach out to between 0.92 and 1.08, the sine making the spikes uneven yet the same each
    // time.
    for (int i = 0; i < spikes * 2; ++i) {
        float a = i * Mathf::PI / spikes;
        float r = (i % 2) ? 0.72f : 1.0f + 0.08f * std::sin(i * 1.7f);
        pts.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    auto burst = Painter::Polygon(pts);
    p.Shadow(burst, {0, 6}, 10, {0, 0, 0, 0.3f});
    p.Fill(Painter::Grow(burst, 5), Hex(0xFFFFFF));
    p.Fill(burst, Painter::Radial({cx, cy}, std::max(rx, ry), {{0, inner}, {1, outer}}));
}

void SparkleAt(PixelImage& img, float x, float y, float r) {
    Painter p(img);
    p.Fill(Painter::Circle(x, y, r), Painter::Radial({x, y}, r, {{0, {1, 1, 1, 0.6f}}, {1, {1, 1, 1, 0}}}));
    p.Fill(Painter::Star(x, y, r, r * 0.16f, 4, 0), Hex(0xFFFFFF));
}

// Sets only the fill and outline colour; the rest keeps WordStyle's defaults until a caller
// changes it.
ArtKit::WordStyle Style(std::vector<Painter::Stop> fill, uint32_t outline) {
    ArtKit::WordStyle s;
    s.fill = std::move(fill);
    s.outline = Hex(outline);
    return s;
}
}  // namespace

namespace {
// What a word picture says and how it is set; the backdrop's margin around the word.
struct Lettering {
    // Not owned: the text must outlive the Lettering, which string literals do.
    const char* text;
    float pixelSize;
    ArtKit::WordStyle style;
    // Counted by SizeOf even when no backdrop is drawn, so a word painted alone has to leave both
    // at 0.
    int padX = 0, padY = 0;
};

Lettering StrikeWord() {
    return {"STRIKE!", 150, Style({{0, Hex(0xFFF27A)}, {0.5f, Hex(0xFFA21A)}, {1, Hex(0xE8340A)}}, 0x5A0A04),
            70, 60};
}
Lettering SpareWord() {
    return {"SPARE!", 150, Style({{0, Hex(0xE8FFFF)}, {0.5f, Hex(0x5AD8FF)}, {1, Hex(0x1A6AE0)}}, 0x0A1A5A),
            60, 50};
}
Lettering TryForSpareWord() {
    ArtKit::WordStyle s = Style({{0, Hex(0xF0FFB0)}, {0.5f, Hex(0x8AE03A)}, {1, Hex(0x2E9A1A)}}, 0x0C3A08);
    s.outlineWidth = 7;
    return {"GO FOR THE SPARE!", 96, s};
}
Lettering LetsGoWord() {
    return {"LET'S GO!", 140,
            Style({{0, Hex(0xFFFFFF)}, {0.45f, Hex(0xFFE04A)}, {1, Hex(0xFF8A10)}}, 0x3A1A6A), 60, 30};
}
Lettering YourTurnWord() {
    return {"YOUR TURN", 110,
            Style({{0, Hex(0xFFFFFF)}, {0.5f, Hex(0x7AE04A)}, {1, Hex(0x2E9A1A)}}, 0x0C3A08)};
}
Lettering OpponentTurnWord() {
    return {"OPPONENT'S TURN", 96,
            Style({{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xFFB85A)}, {1, Hex(0xE0560A)}}, 0x4A1404)};
}
Lettering YouWinWord() {
    return {"YOU WIN!", 150, Style({{0, Hex(0xFFF6B0)}, {0.5f, Hex(0xFFD23A)}, {1, Hex(0xE08A10)}}, 0x5A2A04),
            70, 60};
}
Lettering YouLoseWord() {
    return {"YOU LOSE", 140,
            Style({{0, Hex(0xE0E4F0)}, {0.5f, Hex(0x9AA4C0)}, {1, Hex(0x5A6484)}}, 0x1A1E30)};
}

// The word on its backdrop (none: the word alone).
PixelImage Letter(const Lettering& l,
                  const std::function<void(PixelImage&, float cx, float cy)>& backdrop = {}) {
    PixelImage word = ArtKit::Word(l.text, l.pixelSize, l.style);
    return backdrop ? Backed(word, l.padX, l.padY, backdrop) : word;
}
}  // namespace

PixelImage WordArt::Strike() {
    return Letter(StrikeWord(), [](PixelImage& img, float cx, float cy) {
        Burst(img, cx, cy, img.width * 0.48f, img.height * 0.48f, Hex(0xFFE45A), Hex(0xFF6A1A));
        // Indices 0 to 11 give positions and 50 to 55 sizes, so no two values share an index. The
        // sparkles belong to the backdrop, so the word covers those that fall behind it.
        for (int i = 0; i < 6; ++i)
            SparkleAt(img, Noise::Range(77, i * 2, 30, img.width - 30.0f),
                      Noise::Range(77, i * 2 + 1, 20, img.height - 20.0f), Noise::Range(77, 50 + i, 10, 22));
    });
}

PixelImage WordArt::Spare() {
    return Letter(SpareWord(), [](PixelImage& img, float cx, float cy) {
        Painter p(img);
        p.Fill(
            Painter::Ellipse(cx, cy, img.width * 0.5f, img.height * 0.5f),
            Painter::Radial({cx, cy}, img.width * 0.5f, {{0, Hex(0x7AE8FF, 0.7f)}, {1, Hex(0x1A6AE0, 0)}}));
        for (int i = 0; i < 5; ++i)
            SparkleAt(img, Noise::Range(88, i * 2, 30, img.width - 30.0f),
                      Noise::Range(88, i * 2 + 1, 20, img.height - 20.0f), Noise::Range(88, 50 + i, 10, 20));
    });
}

PixelImage WordArt::TryForSpare() {
    return Letter(TryForSpareWord());
}

PixelImage WordArt::LetsGo() {
    return Letter(LetsGoWord(), [](PixelImage& img, float, float cy) {
        // Speed lines streaming back from the word.
        Painter p(img);
        for (int i = 0; i < 7; ++i) {
            float y = cy - img.height * 0.3f + i * img.height * 0.1f;
            float len = Noise::Range(99, i, 0.25f, 0.5f) * img.width;
            // The gradient spans this line's own length, so short and long lines alike go from
            // clear at the left to 0.85 at the tip.
            p.Fill(Painter::Capsule({6, y}, {6 + len, y}, 5),
                   Painter::Linear({6, 0}, {6 + len, 0}, {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xFFE04A, 0.85f)}}));
        }
    });
}

PixelImage WordArt::YourTurn() {
    return Letter(YourTurnWord());
}

PixelImage WordArt::OpponentTurn() {
    return Letter(OpponentTurnWord());
}

PixelImage WordArt::YouWin() {
    return Letter(YouWinWord(), [](PixelImage& img, float cx, float cy) {
        Burst(img, cx, cy, img.width * 0.48f, img.height * 0.48f, Hex(0x9A6AFF), Hex(0x3A1AA8));
    });
}

PixelImage WordArt::YouLose() {
    return Letter(YouLoseWord());
}

// Finds the Lettering by comparing function addresses, then measures the text without painting. A
// new banner needs its row in the table, or it falls through to {0, 0}. For Strike the result is
// the measured word plus 140 by 120.
std::pair<int, int> WordArt::SizeOf(PixelImage (*picture)()) {
    static const std::pair<PixelImage (*)(), Lettering (*)()> kWords[] = {
        {Strike, StrikeWord}, {Spare, SpareWord},       {TryForSpare, TryForSpareWord},
        {LetsGo, LetsGoWord}, {YourTurn, YourTurnWord}, {OpponentTurn, OpponentTurnWord},
        {YouWin, YouWinWord}, {YouLose, YouLoseWord},
    };
    for (auto [paint, lettering] : kWords) {
        if (paint != picture) continue;
        const Lettering l = lettering();
        auto [w, h] = ArtKit::WordSize(l.text, l.pixelSize, l.style);
        // Backed() adds the margin on both sides; a word alone has none.
        return {w + 2 * l.padX, h + 2 * l.padY};
    }
    return {0, 0};
}

PixelImage WordArt::VersusV() {
    ArtKit::WordStyle s = Style({{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xFF6A5A)}, {1, Hex(0xC8101A)}}, 0x3A0408);
    s.slant = 0.25f;
    s.outlineWidth = 10;
    return ArtKit::Word("V", 220, s);
}

PixelImage WordArt::VersusS() {
    ArtKit::WordStyle s = Style({{0, Hex(0xFFFFFF)}, {0.5f, Hex(0x5AC4FF)}, {1, Hex(0x1A4AD8)}}, 0x04103A);
    s.slant = 0.25f;
    s.outlineWidth = 10;
    return ArtKit::Word("S", 220, s);
}

PixelImage WordArt::VersusFlash() {
    PixelImage img(200, 320);
    Painter p(img);
    auto bolt =
        Painter::Polygon({{118, 8}, {58, 168}, {104, 168}, {78, 312}, {150, 122}, {104, 122}, {140, 8}});
    p.Shadow(bolt, {0, 0}, 18, Hex(0xFFE45A, 0.8f));
    p.Fill(Painter::Grow(bolt, 4), Hex(0xFFFFFF));
    p.Fill(bolt, Painter::Linear({0, 8}, {0, 312}, {{0, Hex(0xFFF6A0)}, {1, Hex(0xFFA800)}}));
    return img;
}

PixelImage WordArt::Versus() {
    PixelImage v = VersusV(), s = VersusS(), flash = VersusFlash();
    // The flash is 320 high, so the canvas is at least 340, and a letter up to 312 high can move
    // 14 pixels up or down without being cut.
    PixelImage img(v.width + s.width + 20, std::max({v.height, s.height, flash.height}) + 20);
    img.Draw(flash, (img.width - flash.width) / 2, (img.height - flash.height) / 2);
    img.Draw(v, 0, (img.height - v.height) / 2 - 14);
    img.Draw(s, img.width - s.width, (img.height - s.height) / 2 + 14);
    return img;
}

// The scene sits above and the word below, on a canvas 190 taller than the word: it starts at y
// 170, which leaves 20 pixels under it and 20 on each side. The word is drawn last and covers
// whatever hangs below that height.
PixelImage WordArt::Logo() {
    ArtKit::WordStyle s = Style({{0, Hex(0xFFFBD0)}, {0.45f, Hex(0xFFC82A)}, {1, Hex(0xFF6A0A)}}, 0x1A1E5A);
    s.outlineWidth = 12;
    s.innerRim = 4;
    s.shadow = 12;
    s.slant = 0.15f;
    PixelImage word = ArtKit::Word("PINFALL", 190, s);
    PixelImage img(word.width + 40, word.height + 190);
    // A ball knocking over a pin above the word.
    PixelImage map = BallTextures::Make(1, 256);
    float bx = img.width * 0.36f, by = 110;
    ArtKit::GroundShadow(img, img.width * 0.5f, 190, 180, 14, 0.3f);
    Painter p(img);
    for (int i = 0; i < 3; ++i) {
        // Motion streaks behind the ball.
        float y = by - 30 + i * 30.0f;
        p.Fill(
            Painter::Capsule({bx - 200, y}, {bx - 40, y}, 6),
            Painter::Linear({bx - 200, 0}, {bx - 40, 0}, {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xFFFFFF, 0.7f)}}));
    }
    ArtKit::Ball(img, map, bx, by, 78, -38, -22);
    PixelImage pins(260, 200);
    ArtKit::Pin(pins, nullptr, 70, 190, 170);
    ArtKit::Pin(pins, nullptr, 190, 190, 170);
    PixelImage tilted(260, 200);
    ArtKit::Pin(tilted, nullptr, 130, 190, 180);
    img.Draw(pins, static_cast<int>(img.width * 0.62f), 4);
    // The struck pin leans away from the ball.
    PixelImage lean(260, 260);
    // Shifting the pin 30 down gives it headroom to turn and moves its anchor from (130, 190) to
    // (130, 220), the pivot handed to Rotated; change one and the other must follow.
    lean.Draw(tilted, 0, 30);
    PixelImage leaned = ArtKit::Rotated(lean, 22, 130, 220);
    img.Draw(leaned, static_cast<int>(img.width * 0.55f), -40);
    img.Draw(word, 20, 170);
    return img;
}

PixelImage WordArt::Background() {
    PixelImage img(540, 960);
    Painter p(img);
    p.Generate([](float x, float y) {
        float t = y / 960.0f;
        Color c = Painter::Mix(Hex(0x2A3A9A), Hex(0x0E1238), t);
        // Bell curve centred at (270, 260): the violet is mixed in at half strength there and at
        // about 0.30 when 260 pixels away.
        float glow = std::exp(-((x - 270) * (x - 270) + (y - 260) * (y - 260)) / (2 * 260.0f * 260.0f));
        return Painter::Mix(c, Hex(0x6A5AE0), glow * 0.5f);
    });
    // Soft bokeh lights.
    for (int i = 0; i < 26; ++i) {
        float x = Noise::Range(4242, i * 3, 0, 540), y = Noise::Range(4242, i * 3 + 1, 0, 960);
        float r = Noise::Range(4242, i * 3 + 2, 10, 46);
        Color c =
            Painter::Hsv(Noise::Range(4343, i, 190, 300), 0.5f, 1.0f, Noise::Range(4444, i, 0.06f, 0.16f));
        p.Fill(Painter::Circle(x, y, r), c);
    }
    return img;
}

// Layers go on in order: lane, board seams, side strips, haze, logo. The haze spans y 500 to 650,
// so the logo has to follow it or its lower part could be dimmed.
PixelImage WordArt::Splash() {
    PixelImage img = Background();
    Painter p(img);
    // A lane running into the distance under the logo.
    const float cx = 270, top = 560, bottom = 960;
    p.Fill(Painter::Polygon({{cx - 40, top}, {cx + 40, top}, {cx + 230, bottom}, {cx - 230, bottom}}),
           Painter::Linear({0, top}, {0, bottom}, {{0, Hex(0x8A6A4A)}, {1, Hex(0xF0C890)}}));
    for (int i = 1; i < 12; ++i) {
        // Each seam joins the same fraction of an 80 wide far end and a 460 wide near end, which
        // gives the perspective: i = 1 runs from x 236.7 to 78.3, i = 6 straight down at 270.
        float t = i / 12.0f;
        p.Fill(Painter::Capsule({cx - 40 + 80 * t, top}, {cx - 230 + 460 * t, bottom}, 0.8f),
               Hex(0x6A4A2A, 0.35f));
    }
    // One strip mirrored by the sign: 12 wide at the far end and 60 at the near one, where it runs
    // 20 past the picture's edge.
    for (float side : {-1.0f, 1.0f})
        p.Fill(Painter::Polygon({{cx + side * 40, top},
                                 {cx + side * 52, top},
                                 {cx + side * 290, bottom},
                                 {cx + side * 230, bottom}}),
               Hex(0x2A2E3A));
    // Haze over the lane's far end, fading out on both sides so it leaves no edge across the picture.
    p.Fill(Painter::RoundRect(0, top - 60, 540, 150, 0),
           Painter::Linear({0, top - 60}, {0, top + 90},
                           {{0, Hex(0x0E1238, 0)}, {0.45f, Hex(0x0E1238, 0.85f)}, {1, Hex(0x0E1238, 0)}}));
    PixelImage logo = WordArt::Logo();
    // Scaled to 500 wide with its proportions kept, so that x 20 centres it on the 540 wide
    // picture: 1000 x 600 would become 500 x 300.
    PixelImage small = logo.Resized(500, static_cast<int>(logo.height * 500.0f / logo.width));
    img.Draw(small, 20, 260);
    return img;
}
