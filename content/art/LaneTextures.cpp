/*
 * Paints the surface picture of a bowling lane chosen by number. Four styles are whole-lane
 * pictures, each with its own function; the others are tiles covering a third of the lane's
 * length, built in one switch from patterns meant to join top to bottom. In both, a base coat
 * fills every pixel first and lines, glows, arrows and dots are painted over it, so the order of
 * calls decides what stays visible. Row 0 is the pin end and rows grow towards the foul line. The
 * helpers share the board width for placing things across the lane and the texel ratio from Squash
 * for keeping shapes in proportion along it.
 */
#include "content/art/LaneTextures.h"

#include <cmath>
#include <functional>
#include <vector>

#include "content/art/CoarseField.h"
#include "content/venue/VenueLayout.h"
#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"

namespace {
Color Hex(uint32_t c, float a = 1.0f) {
    return Painter::Hex(c, a);
}
constexpr int kBoards = 39;
// Width of one board in columns. It is derived from LaneTextures::kWidth, so the helpers that
// place things by board expect an image of exactly that width.
constexpr float kBoard = static_cast<float>(LaneTextures::kWidth) / kBoards;

// Eased step: 0 up to e0, 1 from e1 on, flat at both ends. A quarter of the way gives about 0.16,
// halfway gives 0.5. The two edges must differ, since their distance is the divisor.
float Smooth(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Texels are taller than wide on the lane by this much: a map row spans more of the lane's length
// than a column spans of its width (the lane of the venue, from the foul line to the pin deck).
float Squash(int height) {
    const float width = 2 * VenueLayout::kLaneHalfWidth,
                length = VenueLayout::kDeckStartZ - VenueLayout::kFoulLineZ;
    // Only the tile height counts as a third of the lane; an image of any other height is taken to
    // span all of it. A new picture size needs its own case here or its shapes come out stretched.
    const float covered = height == LaneTextures::kTileHeight ? length / 3 : length;
    // Lane width per column divided by lane length per row. Multiplying a size in columns by this
    // gives the rows that look equally long on the lane, which is why radii and lengths along y
    // carry the factor.
    return (width / LaneTextures::kWidth) / (covered / height);
}

// Noise that repeats along the map's height: the y axis is wrapped onto a circle.
struct Periodic {
    int height;
    float Fbm(float x, float y, float fy, uint32_t seed, int octaves) const {
        // The circle's circumference is height * fy, so one row moves fy through the noise, just
        // as on a straight axis. At y = height the angle is a full turn and the sample equals the
        // one at y = 0.
        float a = y / height * 2 * Mathf::PI, r = height * fy / (2 * Mathf::PI);
        return Noise::Fbm3(x, std::cos(a) * r, std::sin(a) * r, seed, octaves);
    }
};

// The fields are filled by position in the switch below, so their order matters: two colours, then
// tone spread, joint darkness and line strength.
struct WoodStyle {
    Color light, dark;     // grain ramp
    float boardVariation;  // per-board tone spread
    float seam;            // darkness of the joints between boards
    float lines;           // strength of the fine grain lines
};

// A sine good to a few thousandths, for per-pixel patterns (the library sine is the slow part).
float FastSin(float x) {
    x = x * (1.0f / (2 * Mathf::PI));
    x -= std::floor(x + 0.5f);  // [-0.5, 0.5) turns
    // A parabola through the sine's zeros and peaks: a quarter turn gives 2 - 1 = 1. The next line
    // bends it closer to the true curve: an eighth turn gives 0.75 here and about 0.708 after it,
    // against a sine of 0.707.
    float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// Boards of wood: per-board tone, long grain along the lane, fine lines and dark joints.
void Wood(PixelImage& img, const WoodStyle& s, uint32_t seed) {
    const int w = img.width, h = img.height;
    Periodic per{h};
    // Grain is stretched along the boards, so it is sampled sparsely along the lane.
    CoarseField grain(w, h, 1, 16, [&](float x, float y) {
        // Shifting the noise by 13.7 per board breaks the grain at each joint, so neighbouring
        // boards look like separate pieces of wood.
        int b = static_cast<int>(x / kBoard);
        return per.Fbm(x * 0.08f + b * 13.7f, y, 0.004f, seed, 3);
    });
    float tones[kBoards + 1];
    for (int b = 0; b <= kBoards; ++b) tones[b] = (Noise::Rand(seed, b) - 0.5f) * s.boardVariation;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f;
            // The clamp keeps rounding at the right edge from yielding a board past the last one.
            int b = std::min(kBoards - 1, static_cast<int>(fx / kBoard));
            float in = fx - b * kBoard;
            float g = grain.At(fx, y + 0.5f);
            // The grain value bends the lines so they follow the long grain, and the board number
            // shifts their phase so they don't run on across a joint. One line repeats about every
            // two texels.
            float lines = 0.5f + 0.5f * FastSin((in * 1.9f + g * 9.0f + b * 3.1f) * 1.7f);
            float t = Mathf::Clamp01(0.5f + g * 1.6f + tones[b]);
            Color c = Painter::Mix(s.light, s.dark, t);
            // Cubing narrows the dark strokes: a wave value of 0.5 keeps only an eighth of the
            // line strength.
            c = Painter::Shade(c, 1.0f - s.lines * lines * lines * lines);
            float edge = std::min(in, kBoard - in);
            // Full darkness right at the board's edge, gone 1.1 texels in. Both neighbours do
            // this, so a joint is about 2.2 texels wide.
            c = Painter::Shade(c, 1.0f - s.seam * (1.0f - Smooth(0.0f, 1.1f, edge)));
            img.At(x, y) = {c.r, c.g, c.b, 1};
        }
    }
}

// The seven aiming arrows in a chevron, the middle one furthest up the lane, centred on `y`.
void Arrows(PixelImage& img, float y, Color fill, Color rim) {
    Painter p(img);
    float sq = Squash(img.height);
    for (int i = 0; i < 7; ++i) {
        int board = 5 + i * 5;  // boards 5, 10, ... 35 counted from the right
        // Board numbers start at the right edge, hence the subtraction; the half lands on the
        // board's centre. Board 20 gives 39 - 19.5 = 19.5 boards, the exact middle.
        float cx = img.width - (board - 0.5f) * kBoard;
        // Gives 0, 1, 2, 3, 2, 1, 0 from right to left. The outermost tips sit at `y` itself and
        // the middle one 78 * sq rows nearer the pins.
        float step = 3 - std::abs(3 - i);
        float tipY = y - step * 26.0f * sq;
        float len = 38.0f * sq, half = kBoard * 0.75f;
        auto arrow = Painter::Polygon({{cx, tipY}, {cx + half, tipY + len}, {cx - half, tipY + len}});
        // The grown shape goes down first, so that only its outer 1.2 texels remain as a rim
        // around the fill.
        p.Fill(Painter::Grow(arrow, 1.2f), rim);
        p.Fill(arrow, fill);
    }
}

// The guide dots near the foul line: boards 3, 5, 8, 11 and 14 from each edge.
void Dots(PixelImage& img, float y, Color fill, Color rim) {
    Painter p(img);
    float sq = Squash(img.height);
    for (int board : {3, 5, 8, 11, 14}) {
        // The same distance is measured from the right edge and then from the left, giving a
        // mirrored pair: board 3 lies 2.5 boards in from each side.
        for (float cx : {img.width - (board - 0.5f) * kBoard, (board - 0.5f) * kBoard}) {
            p.Fill(Painter::Ellipse(cx, y, 3.6f, 3.6f * sq), rim);
            p.Fill(Painter::Ellipse(cx, y, 2.6f, 2.6f * sq), fill);
        }
    }
}

// Straight lines along the lane at the given x positions.
void LinesAlong(PixelImage& img, std::initializer_list<float> xs, float width, Color c) {
    Painter p(img);
    // The bars start 4 rows above the image and end 4 below it, so their end edges are never seen
    // and a line meets itself where a tile repeats.
    for (float x : xs) p.Fill(Painter::RoundRect(x - width / 2, -4, width, img.height + 8.0f, 0), c);
}

// A glow: a soft line of colour along the lane.
void GlowAlong(PixelImage& img, float x, float width, Color c) {
    Painter p(img);
    // The overhang is 40 rows here because the blur also softens the bar's ends; with a short
    // overhang the glow would fade at the top and bottom of the image.
    p.Shadow(Painter::RoundRect(x - width / 2, -40, width, img.height + 80.0f, 0), {0, 0}, width * 2.5f,
             Painter::WithAlpha(c, 0.6f));
    p.Fill(Painter::RoundRect(x - width / 2, -4, width, img.height + 8.0f, 0),
           Painter::Mix(c, Color::white(), 0.5f));
}

void Generate(PixelImage& img, const std::function<Color(float x, float y)>& fn) {
    Painter(img).Generate(fn);
}

void Stars(PixelImage& img, uint32_t seed, int count, float rMax, bool wrapY) {
    Painter p(img);
    float sq = Squash(img.height);
    for (int i = 0; i < count; ++i) {
        float x = Noise::Rand(seed, i * 3) * img.width, y = Noise::Rand(seed, i * 3 + 1) * img.height;
        float r = 0.6f + Noise::Rand(seed, i * 3 + 2) * rMax;
        // Reuses the random draw that set the radius, so the bigger stars are also the bluer ones.
        Color c = Painter::Mix(Hex(0xFFFFFF), Hex(0xA8C8FF), Noise::Rand(seed, i * 3 + 2));
        // With wrapY, copies one image height above and below make a star cut by the top or bottom
        // edge continue on the opposite side.
        for (float dy : {0.0f, wrapY ? -static_cast<float>(img.height) : 0.0f,
                         wrapY ? static_cast<float>(img.height) : 0.0f}) {
            p.Shadow(Painter::Ellipse(x, y + dy, r, r * sq), {0, 0}, r * 1.5f, Painter::WithAlpha(c, 0.5f));
            p.Fill(Painter::Ellipse(x, y + dy, r * 0.6f, r * 0.6f * sq), c);
        }
    }
}

// -- Whole-lane pictures ---------------------------------------------------------------------------

// Arrows and dots of a whole lane, at their places along its length.
void WholeLaneMarkings(PixelImage& img, Color arrow, Color arrowRim, Color dot, Color dotRim) {
    // RoyalCarpet leaves gaps in its diamonds around these same two fractions, so moving the
    // markings means changing the gaps there as well.
    Arrows(img, img.height * 0.72f, arrow, arrowRim);
    Dots(img, img.height * 0.9f, dot, dotRim);
}

PixelImage SpaceRunway() {
    const int w = LaneTextures::kWidth, h = LaneTextures::kWholeHeight;
    PixelImage img(w, h);
    const uint32_t seed = 9101;
    float sq = Squash(h);
    CoarseField neb(w, h, 4, 4,
                    [&](float x, float y) { return Noise::Fbm2(x * 0.012f, y * 0.006f, seed, 4); });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float n = neb.At(x + 0.5f, y + 0.5f);
            float t = static_cast<float>(y) / h;
            Color c = Painter::Mix(Hex(0x1A0A3A), Hex(0x04081C), t);
            // Positive noise tints towards violet and negative noise towards blue, so a pixel gets
            // at most one of the two. A value of 0.3 gives about 0.43 * 0.7 = 30 percent violet
            // and no blue.
            c = Painter::Mix(c, Hex(0x6A2AA8), Smooth(0.05f, 0.6f, n) * 0.7f);
            c = Painter::Mix(c, Hex(0x1A6AB8), Smooth(0.1f, 0.6f, -n) * 0.5f);
            img.At(x, y) = {c.r, c.g, c.b, 1};
        }
    Stars(img, seed, 260, 1.6f, false);
    Painter p(img);
    // A ringed planet rising under the pins.
    float pcx = w * 0.5f, pcy = 230, pr = 95;
    p.Shadow(Painter::Ellipse(pcx, pcy, pr, pr * sq), {0, 0}, 30, Hex(0x6AD0FF, 0.5f));
    p.Fill(Painter::Ellipse(pcx, pcy, pr, pr * sq),
           Painter::Linear({pcx - pr, pcy - pr * sq}, {pcx + pr, pcy + pr * sq},
                           {{0, Hex(0xFFB86A)}, {0.5f, Hex(0xE0507A)}, {1, Hex(0x4A1A6A)}}));
    // The smaller ellipse cut out of the larger leaves a flat band, which is then tilted about the
    // planet's centre. It is filled after the planet and so crosses in front of it.
    auto ring = Painter::Subtract(Painter::Ellipse(pcx, pcy, pr * 1.55f, pr * 0.32f * sq * 2),
                                  Painter::Ellipse(pcx, pcy, pr * 1.3f, pr * 0.22f * sq * 2));
    p.Fill(Painter::Rotated(ring, -12, pcx, pcy), Hex(0xFFE0A8, 0.85f));
    // Runway: glowing edge lines, a dashed centre line and lights.
    GlowAlong(img, 6, 3, Hex(0x3AE8FF));
    GlowAlong(img, w - 6.0f, 3, Hex(0x3AE8FF));
    // The dashes begin at row 420, below the planet, whose centre is at row 230. Each is 34 rows
    // long with a gap of 36.
    for (float y = 420; y < h - 40; y += 70)
        p.Fill(Painter::RoundRect(w / 2.0f - 2.5f, y, 5, 34, 2.5f), Hex(0xE8F8FF, 0.85f));
    for (float y = 380; y < h; y += 120)
        for (float x : {18.0f, w - 18.0f}) {
            p.Shadow(Painter::Ellipse(x, y, 5, 5 * sq), {0, 0}, 8, Hex(0xFF5AD0, 0.8f));
            p.Fill(Painter::Ellipse(x, y, 3, 3 * sq), Hex(0xFFFFFF));
        }
    WholeLaneMarkings(img, Hex(0x3AE8FF), Hex(0xFFFFFF), Hex(0xFF5AD0), Hex(0xFFFFFF));
    return img;
}

PixelImage RaceTrack() {
    const int w = LaneTextures::kWidth, h = LaneTextures::kWholeHeight;
    PixelImage img(w, h);
    const uint32_t seed = 9202;
    CoarseField patches(w, h, 4, 4,
                        [&](float x, float y) { return Noise::Fbm2(x * 0.02f, y * 0.01f, seed, 3); });
    Generate(img, [&](float x, float y) {
        // The low byte of a hash of the texel position gives each texel its own fixed value from 0
        // to 1, so the grit is the same on every run.
        float grit = (Noise::Hash(seed, static_cast<int>(x), static_cast<int>(y)) & 255) / 255.0f;
        float patch = patches.At(x, y);
        Color c = Painter::Mix(Hex(0x3A3D42), Hex(0x50545A), 0.5f + patch);
        // Darker racing lines worn in by the tyres.
        float worn = std::exp(-std::pow((x - w * 0.35f) / 18.0f, 2.0f)) +
                     std::exp(-std::pow((x - w * 0.65f) / 18.0f, 2.0f));
        // A racing line takes off up to 15 percent and the grit adds or removes up to 6, so the
        // middle of a line is shaded between about 0.79 and 0.91.
        c = Painter::Shade(c, 1.0f - 0.15f * worn + (grit - 0.5f) * 0.12f);
        return c;
    });
    Painter p(img);
    float sq = Squash(h);
    // Red and white kerbs along both edges.
    for (float y = 0; y < h; y += 40)
        for (float x : {0.0f, w - 14.0f})
            p.Fill(Painter::RoundRect(x, y, 14, 20, 0),
                   (static_cast<int>(y / 40) % 2) ? Hex(0xD32020) : Hex(0xF4F4F4));
    // Fills the lower half of each 40-row step with the opposite colour. The order flips from step
    // to step, so the halves run white, red, red, white, white, red, and after the first one the
    // blocks show 40 rows long.
    for (float y = 0; y < h; y += 40)
        for (float x : {0.0f, w - 14.0f})
            p.Fill(Painter::RoundRect(x, y + 20, 14, 20, 0),
                   (static_cast<int>(y / 40) % 2) ? Hex(0xF4F4F4) : Hex(0xD32020));
    LinesAlong(img, {18.0f, w - 18.0f}, 3, Hex(0xF4F4F4));
    // Starting no later than h - 260 and 45 rows long, the last dash ends before h - 215, clear of
    // the chequered line at h - 200.
    for (float y = 60; y < h - 260; y += 90)
        p.Fill(Painter::RoundRect(w / 2.0f - 3, y, 6, 45, 1), Hex(0xF4E04A));
    // The start and finish line, chequered, near the foul line.
    float fy = h - 200.0f;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 16; ++i)
            p.Fill(Painter::RoundRect(18 + i * (w - 36) / 16.0f, fy + row * 16 * sq * 1.45f, (w - 36) / 16.0f,
                                      16 * sq * 1.45f, 0),
                   ((i + row) % 2) ? Hex(0x111111) : Hex(0xF8F8F8));
    // Grid boxes for the racers.
    for (int i = 0; i < 4; ++i) {
        // The boxes alternate left and right of the centre and step up the lane by 120 rows: the
        // first has its top at h - 340, the fourth at h - 700.
        float y = fy - 140 - i * 120.0f, x = (i % 2) ? w * 0.62f : w * 0.38f;
        p.Stroke(Painter::RoundRect(x - 26, y, 52, 60, 2), 3, Hex(0xF4F4F4, 0.9f));
    }
    // Placed higher than the shared 0.72 and without guide dots, so this picture calls Arrows
    // directly instead of WholeLaneMarkings.
    Arrows(img, h * 0.55f, Hex(0xF4E04A), Hex(0x202020));
    return img;
}

PixelImage RainbowRoad() {
    const int w = LaneTextures::kWidth, h = LaneTextures::kWholeHeight;
    PixelImage img(w, h);
    Generate(img, [&](float x, float y) {
        // Two full turns of the colour wheel along the lane. Hues go past 360, so this relies on
        // Hsv wrapping them: three quarters of the way down is 540, the same as 180.
        float hue = y / h * 720.0f;
        Color c = Painter::Hsv(hue, 0.6f, 1.0f);
        float across = std::fabs(x / w - 0.5f) * 2;
        return Painter::Shade(c, 1.0f - 0.25f * across * across);
    });
    Painter p(img);
    float sq = Squash(h);
    // Sparkles over the road and bright dashed edges.
    for (float y = 0; y < h; y += 48) {
        p.Fill(Painter::RoundRect(3, y, 7, 28, 3), Hex(0xFFFFFF, 0.95f));
        p.Fill(Painter::RoundRect(w - 10.0f, y, 7, 28, 3), Hex(0xFFFFFF, 0.95f));
    }
    for (int i = 0; i < 90; ++i) {
        // Positions use draws 0 to 179 and the radii below use 500 to 589, so size and place don't
        // depend on each other.
        float x = 20 + Noise::Rand(9303, i * 2) * (w - 40), y = Noise::Rand(9303, i * 2 + 1) * h;
        float r = 5 + Noise::Rand(9303, i + 500) * 5;
        auto star = Painter::Star(0, 0, r, r * 0.42f, 4, 0);
        // A star flattened along y, built by hand from a round one. Dividing the row offset by sq
        // undoes the flattening before the distance is read: with sq 0.5 and r 8, a point 4 rows
        // from the centre is measured at the full radius. Distances therefore change up to 1 / sq
        // times faster along y, and the last field carries that factor. The lambda holds its own
        // copy of the star's distance function.
        Painter::Shape s{x - r,
                         y - r * sq,
                         x + r,
                         y + r * sq,
                         [f = star.sdf, x, y, sq](float px, float py) { return f(px - x, (py - y) / sq); },
                         1.0f / sq};
        p.Fill(s, Hex(0xFFFFFF, 0.85f));
    }
    WholeLaneMarkings(img, Hex(0xFFFFFF), Hex(0x6A2AA8), Hex(0xFFFFFF), Hex(0x6A2AA8));
    return img;
}

PixelImage RoyalCarpet() {
    const int w = LaneTextures::kWidth, h = LaneTextures::kWholeHeight;
    PixelImage img(w, h);
    const uint32_t seed = 9404;
    Generate(img, [&](float x, float y) {
        // Halving y gives two rows the same value, so the tufts are longer than they are wide.
        float pile = (Noise::Hash(seed, static_cast<int>(x), static_cast<int>(y / 2)) & 255) / 255.0f;
        // The product of two waves makes a checker of soft light and dark patches, about 52
        // columns by 105 rows per repeat. It moves the mix below between 0.2 and 0.8, so neither
        // red is reached in full.
        float damask = FastSin(x * 0.12f) * FastSin(y * 0.06f);
        Color c = Painter::Mix(Hex(0x7A0A18), Hex(0xA8142A), 0.5f + 0.3f * damask);
        return Painter::Shade(c, 0.96f + pile * 0.08f);
    });
    Painter p(img);
    float sq = Squash(h);
    // Gold borders with a braid pattern.
    for (float x : {10.0f, w - 10.0f}) {
        p.Fill(Painter::RoundRect(x - 7, -4, 14, h + 8.0f, 0),
               Painter::Linear({x - 7, 0}, {x + 7, 0},
                               {{0, Hex(0x9A6A10)}, {0.5f, Hex(0xFFE08A)}, {1, Hex(0x9A6A10)}}));
        for (float y = 0; y < h; y += 22) p.Fill(Painter::Ellipse(x, y, 4, 8), Hex(0x7A0A18, 0.6f));
    }
    // Diamonds down the middle and a crown in the centre of the lane.
    for (float y = 120; y < h - 80; y += 150) {
        // Leaves out diamonds that would run into the crown at 0.45, the arrows at 0.72 or the
        // dots at 0.9 of the height.
        if (std::fabs(y - h * 0.45f) < 160 || std::fabs(y - h * 0.72f) < 110 || std::fabs(y - h * 0.9f) < 60)
            continue;
        // The extra factor of 2 on y makes the diamond twice as long on the lane as the plain
        // ratio would. The crown uses the same stretch.
        auto d = Painter::Polygon({{w / 2.0f, y - 40 * sq * 2},
                                   {w / 2.0f + 30, y},
                                   {w / 2.0f, y + 40 * sq * 2},
                                   {w / 2.0f - 30, y}});
        // Three layers from large to small: a gold edge, a dark field, and a gold core shrunk by
        // 10 texels.
        p.Fill(Painter::Grow(d, 3), Hex(0xFFE08A));
        p.Fill(d, Hex(0x5A0612));
        p.Fill(Painter::Grow(d, -10), Hex(0xE2B33C));
    }
    float cy = h * 0.45f, cx = w / 2.0f;
    auto crownShape = [&](float s) {
        // Outline around the crown's own centre, with negative y towards the pins. It runs from
        // the lower left over the three points to the lower right, and the polygon closes along
        // the base.
        std::vector<Vector2> pts = {{-60, 40}, {-72, -30}, {-32, 6}, {0, -52}, {32, 6}, {72, -30}, {60, 40}};
        for (auto& q : pts) q = {cx + q.x * s, cy + q.y * s * sq * 2};
        return Painter::Polygon(pts);
    };
    p.Shadow(crownShape(1), {0, 6}, 8, Hex(0x000000, 0.5f));
    p.Fill(Painter::Grow(crownShape(1), 3), Hex(0x6A4A08));
    p.Fill(crownShape(1), Painter::Linear({0, cy - 60 * sq * 2}, {0, cy + 40 * sq * 2},
                                          {{0, Hex(0xFFF0A0)}, {0.5f, Hex(0xE2B33C)}, {1, Hex(0xA8781A)}}));
    // One ball for each point of the crown: the x offsets match those in the outline, and the
    // heights of -58 and -36 lie 6 units beyond the tips at -52 and -30. Changing the outline
    // means changing these too.
    for (float dx : {-72.0f, 0.0f, 72.0f})
        p.Fill(Painter::Ellipse(cx + dx, cy + (dx == 0 ? -58 : -36) * sq * 2, 8, 8 * sq * 2), Hex(0xFFE08A));
    for (float dx : {-30.0f, 0.0f, 30.0f})
        p.Fill(Painter::Ellipse(cx + dx, cy + 22 * sq * 2, 7, 7 * sq * 2),
               dx == 0 ? Hex(0x1A6AE0) : Hex(0x20B050));
    WholeLaneMarkings(img, Hex(0xFFE08A), Hex(0x5A0612), Hex(0xFFE08A), Hex(0x5A0612));
    return img;
}
}  // namespace

// The whole-lane numbers return before the tile is made, so the switch has no cases for them. The
// remaining numbers share one image, one seed and one pair of marking positions.
PixelImage LaneTextures::Make(int n) {
    if (n == 10) return SpaceRunway();
    if (n == 13) return RaceTrack();
    if (n == 19) return RainbowRoad();
    if (n == 20) return RoyalCarpet();

    PixelImage img(kWidth, kTileHeight);
    // Depends on n alone, so a style comes out the same each time while two wood styles get
    // different grain.
    const uint32_t seed = 7000u + static_cast<uint32_t>(n) * 15485863u;
    const int w = kWidth, h = kTileHeight;
    const float arrowsY = h * 0.45f, dotsY = h * 0.85f;
    Periodic per{h};
    float sq = Squash(h);
    switch (n) {
        // Any number without a case of its own gets the maple lane.
        default:
        case 1:  // Classic maple.
            Wood(img, {Hex(0xF2D29A), Hex(0xD9A662), 0.35f, 0.35f, 0.10f}, seed);
            Arrows(img, arrowsY, Hex(0x3A2414), Hex(0xF8E6C0));
            Dots(img, dotsY, Hex(0x3A2414), Hex(0xF8E6C0));
            break;
        case 2:  // Walnut.
            Wood(img, {Hex(0x8A5A34), Hex(0x4A2A16), 0.45f, 0.45f, 0.14f}, seed);
            Arrows(img, arrowsY, Hex(0xF2D29A), Hex(0x2A160A));
            Dots(img, dotsY, Hex(0xF2D29A), Hex(0x2A160A));
            break;
        case 3:  // Cherry.
            Wood(img, {Hex(0xC8764A), Hex(0x8A3A20), 0.4f, 0.4f, 0.12f}, seed);
            Arrows(img, arrowsY, Hex(0x1A0A06), Hex(0xF0C8A0));
            Dots(img, dotsY, Hex(0x1A0A06), Hex(0xF0C8A0));
            break;
        case 4:  // Pine with knots.
            Wood(img, {Hex(0xF0D890), Hex(0xC89A4A), 0.5f, 0.3f, 0.16f}, seed);
            {
                Painter p(img);
                for (int i = 0; i < 6; ++i) {
                    // Wood takes its board tones from draws 0 to 39 of this seed, so the knots
                    // start at 40 and stay unrelated to the tones.
                    int b = static_cast<int>(Noise::Rand(seed, 40 + i) * kBoards);
                    // Knots are not repeated across the tile's ends, so their centres keep 60 rows
                    // away from both.
                    float x = (b + 0.5f) * kBoard, y = 60 + Noise::Rand(seed, 60 + i) * (h - 120);
                    p.Fill(Painter::Ellipse(x, y, kBoard * 0.36f, kBoard * 1.4f), Hex(0x8A5A22, 0.55f));
                    p.Fill(Painter::Ellipse(x, y, kBoard * 0.2f, kBoard * 0.7f), Hex(0x5A3410, 0.7f));
                }
            }
            Arrows(img, arrowsY, Hex(0x5A1A10), Hex(0xFFF0C0));
            Dots(img, dotsY, Hex(0x5A1A10), Hex(0xFFF0C0));
            break;
        case 5:  // Ebony with gold.
            Wood(img, {Hex(0x3A3230), Hex(0x141010), 0.3f, 0.5f, 0.08f}, seed);
            Arrows(img, arrowsY, Hex(0xF2C64A), Hex(0x6A4A10));
            Dots(img, dotsY, Hex(0xF2C64A), Hex(0x6A4A10));
            break;
        case 6:  // Whitewashed oak with blue markings.
            Wood(img, {Hex(0xF4F0E8), Hex(0xC8C0B0), 0.3f, 0.3f, 0.12f}, seed);
            Arrows(img, arrowsY, Hex(0x1E62D8), Hex(0xFFFFFF));
            Dots(img, dotsY, Hex(0x1E62D8), Hex(0xFFFFFF));
            break;
        case 7:  // Neon night: dark boards with glowing markings.
            Wood(img, {Hex(0x1A2250), Hex(0x0A0E28), 0.4f, 0.6f, 0.06f}, seed);
            // This picture is a tile, so the stars have to wrap, unlike those of the space runway.
            Stars(img, seed, 50, 1.0f, true);
            GlowAlong(img, 4, 3, Hex(0xFF3DD0));
            GlowAlong(img, w - 4.0f, 3, Hex(0xFF3DD0));
            Arrows(img, arrowsY, Hex(0x3AF0FF), Hex(0xFFFFFF));
            Dots(img, dotsY, Hex(0xFF3DD0), Hex(0xFFFFFF));
            break;
        case 8:  // Ice: frosted blue with fine cracks.
        {
            CoarseField cells(w, h, 4, 4, [&](float x, float y) {
                // The same circle trick as in Periodic, written out because cellular noise is
                // needed here. The circumference is h * 0.02, matching the 0.02 step across, so
                // the cells are not stretched in texels.
                float a = y / h * 2 * Mathf::PI, r = h * 0.02f / (2 * Mathf::PI);
                Noise::Cell c = Noise::Cellular3(x * 0.02f, std::cos(a) * r, std::sin(a) * r, seed);
                // The distance to the second nearest cell point minus that to the nearest: zero on
                // the border between two cells and growing inwards, which turns the borders into
                // cracks.
                return c.f2 - c.f1;
            });
            CoarseField frostField(
                w, h, 4, 4, [&](float x, float y) { return per.Fbm(x * 0.03f, y, 0.015f, seed + 1, 3); });
            Generate(img, [&](float x, float y) {
                float crack = 1.0f - Smooth(0.0f, 0.09f, cells.At(x, y));
                float frost = frostField.At(x, y);
                Color col = Painter::Mix(Hex(0x9AD8F5), Hex(0xE8F8FF), Mathf::Clamp01(0.5f + frost));
                return Painter::Mix(col, Hex(0xFFFFFF), crack * 0.8f);
            });
        }
            Arrows(img, arrowsY, Hex(0x1A6AB8), Hex(0xFFFFFF));
            Dots(img, dotsY, Hex(0x1A6AB8), Hex(0xFFFFFF));
            break;
        case 9:  // Lava flow.
        {
            CoarseField cells(w, h, 4, 4, [&](float x, float y) {
                float a = y / h * 2 * Mathf::PI, r = h * 0.012f / (2 * Mathf::PI);
                Noise::Cell c = Noise::Cellular3(x * 0.015f, std::cos(a) * r, std::sin(a) * r, seed);
                return c.f2 - c.f1;
            });
            CoarseField tone(w, h, 4, 4,
                             [&](float x, float y) { return per.Fbm(x * 0.02f, y, 0.01f, seed + 2, 3); });
            Generate(img, [&](float x, float y) {
                float crack = 1.0f - Smooth(0.0f, 0.12f, cells.At(x, y));
                Color rock = Painter::Mix(Hex(0x1A1210), Hex(0x3A2A22), Mathf::Clamp01(0.5f + tone.At(x, y)));
                Color glow = Painter::Mix(Hex(0xE0300A), Hex(0xFFD060), crack);
                // Below a crack value of 0.2 this is plain rock, above 0.8 pure glow. A cell
                // difference of 0.06 gives a crack of 0.5, an even mix of rock and mid-orange; on
                // the border itself the glow is at its yellowest.
                return Painter::Mix(rock, glow, Smooth(0.2f, 0.8f, crack));
            });
        }
            Arrows(img, arrowsY, Hex(0xFFB030), Hex(0x2A0A04));
            Dots(img, dotsY, Hex(0xFFB030), Hex(0x2A0A04));
            break;
        case 11:  // Sports field: mown stripes and chalk lines.
            Generate(img, [&](float x, float y) {
                // Eight bands, an even number, so the last one is dark and meets the light first
                // one where the tile repeats.
                int band = static_cast<int>(y / (h / 8.0f));
                float blade = (Noise::Hash(seed, static_cast<int>(x), static_cast<int>(y)) & 255) / 255.0f;
                Color c = (band % 2) ? Hex(0x3E9A3A) : Hex(0x4FB548);
                return Painter::Shade(c, 0.92f + blade * 0.14f);
            });
            LinesAlong(img, {5.0f, w - 5.0f}, 4, Hex(0xF8F8F8));
            Arrows(img, arrowsY, Hex(0xF8F8F8), Hex(0x2A6A28));
            Dots(img, dotsY, Hex(0xF8F8F8), Hex(0x2A6A28));
            break;
        case 12:  // Candy stripes with sprinkles.
            Generate(img, [&](float x, float y) {
                // The period divides the map's height, so the stripes run on across the repeat.
                const float period = h * 0.5f / 10.0f;
                // Going down the full height adds h * 0.5 / period = 10 whole stripes, so the
                // fraction at the bottom equals the one at the top.
                float s = std::fmod((x + y * 0.5f) / period, 1.0f);
                float edge = std::min(s, 1 - s) * period;
                // Pink where the distance to the period's edge exceeds a quarter of the period,
                // white elsewhere, so both stripes are equally wide. The 0.5 centres a one-texel
                // blend on the boundary instead of a hard step.
                return Painter::Mix(Hex(0xFFFFFF), Hex(0xFF6FAE),
                                    Mathf::Clamp01(edge - period * 0.25f + 0.5f));
            });
            {
                Painter p(img);
                const Color sprinkle[4] = {Hex(0x3AB8FF), Hex(0xFFD23A), Hex(0x7AE05A), Hex(0xA05AFF)};
                for (int i = 0; i < 140; ++i) {
                    // A sprinkle reaches 5.6 texels from its centre at any angle, so the margin of
                    // 8 keeps it from being cut at the repeat.
                    float x = Noise::Rand(seed, i * 3) * w, y = 8 + Noise::Rand(seed, i * 3 + 1) * (h - 16);
                    float ang = Noise::Rand(seed, i * 3 + 2) * 180;
                    p.Fill(Painter::Rotated(Painter::Capsule({x - 4, y}, {x + 4, y}, 1.6f), ang, x, y),
                           sprinkle[i % 4]);
                }
            }
            Arrows(img, arrowsY, Hex(0xE0207A), Hex(0xFFFFFF));
            Dots(img, dotsY, Hex(0xE0207A), Hex(0xFFFFFF));
            break;
        case 14:  // Ocean: rippling water with caustics.
        {
            CoarseField warpField(w, h, 4, 4,
                                  [&](float x, float y) { return per.Fbm(x * 0.02f, y, 0.01f, seed, 2); });
            // The warp pushes the cells sideways so their borders waver. It repeats over the
            // height itself and so leaves the join intact; it has to be declared before this
            // field, which reads it.
            CoarseField cells(w, h, 4, 4, [&](float x, float y) {
                float a = y / h * 2 * Mathf::PI, r = h * 0.03f / (2 * Mathf::PI);
                Noise::Cell c = Noise::Cellular3(x * 0.03f + warpField.At(x, y), std::cos(a) * r,
                                                 std::sin(a) * r, seed + 3);
                return c.f2 - c.f1;
            });
            Generate(img, [&](float x, float y) {
                float warp = warpField.At(x, y);
                // The sixth power leaves only thin bright lines: a difference of 0 gives 1, 0.1
                // gives 0.7^6, about 0.12, and anything from a third up gives 0.
                float caustic = std::pow(Mathf::Clamp01(1.0f - cells.At(x, y) * 3.0f), 6.0f);
                Color deep = Painter::Mix(Hex(0x0A4A8A), Hex(0x0E7AB8), 0.5f + warp);
                return Painter::Mix(deep, Hex(0xBFF4FF), caustic * 0.8f);
            });
        }
            Arrows(img, arrowsY, Hex(0xFFFFFF), Hex(0x0A3A6A));
            Dots(img, dotsY, Hex(0xFFFFFF), Hex(0x0A3A6A));
            break;
        case 15:  // Desert sand with wind ripples.
        {
            CoarseField warpField(w, h, 4, 4,
                                  [&](float x, float y) { return per.Fbm(x * 0.02f, y, 0.004f, seed, 3); });
            Generate(img, [&](float x, float y) {
                float warp = warpField.At(x, y);
                // Exactly 40 waves fit the height, so the ripples meet at the repeat; a fractional
                // count would show a step there. The warp bends them and the small x term slants
                // them.
                float ripple = 0.5f + 0.5f * std::sin((y / h * 2 * Mathf::PI) * 40 + warp * 8 + x * 0.02f);
                float grain = (Noise::Hash(seed, static_cast<int>(x), static_cast<int>(y)) & 255) / 255.0f;
                Color c = Painter::Mix(Hex(0xF0CC88), Hex(0xD4A25A), ripple * 0.6f + warp * 0.3f);
                return Painter::Shade(c, 0.96f + grain * 0.08f);
            });
        }
            Arrows(img, arrowsY, Hex(0x8A4A1A), Hex(0xFFF0C8));
            Dots(img, dotsY, Hex(0x8A4A1A), Hex(0xFFF0C8));
            break;
        case 16:  // Marble tiles.
        {
            CoarseField turb(w, h, 4, 4,
                             [&](float x, float y) { return per.Fbm(x * 0.02f, y, 0.01f, seed, 4); });
            Generate(img, [&](float x, float y) {
                float tileH = w / 2.0f / sq;
                // Rounding to a whole number of tiles makes the last one end exactly at the bottom
                // of the image, so the repeat falls on a joint.
                int tx = static_cast<int>(x / (w / 2.0f)),
                    ty = static_cast<int>(y / (h / std::round(h / tileH)));
                // Each tile is cut from a different part of the block.
                float vein =
                    std::fabs(std::sin(x * 0.03f + y * 0.01f + (tx * 1.7f + ty * 2.9f) + turb.At(x, y) * 4));
                Color base = ((tx + ty) % 2) ? Hex(0xF2F0EC) : Hex(0xD8D4CC);
                // Veins lie where the sine crosses zero. The twelfth power keeps them thin: at 0
                // the dark share is 0.8, at 0.1 it is already down to about 0.23.
                Color c = Painter::Mix(base, Hex(0x7A7470), std::pow(1 - vein, 12.0f) * 0.8f);
                float gx = std::fmod(x, w / 2.0f), gy = std::fmod(y, h / std::round(h / tileH));
                float joint = std::min({gx, w / 2.0f - gx, gy / sq * 0.5f});
                return Painter::Shade(c, 1.0f - 0.3f * (1.0f - Smooth(0.0f, 1.2f, joint)));
            });
        }
            Arrows(img, arrowsY, Hex(0xD4A62A), Hex(0x4A3A10));
            Dots(img, dotsY, Hex(0xD4A62A), Hex(0x4A3A10));
            break;
        case 17:  // Disco floor: glowing squares.
            Generate(img, [&](float x, float y) {
                // The cell height is adjusted so that a whole number of cells fits the image,
                // which puts the repeat on a gap between squares.
                float cell = w / 6.0f, cellH = h / std::round(h / (cell / sq));
                int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cellH);
                float hue = (Noise::Hash(seed, cx, cy) % 6) * 60.0f;
                float gx = std::fmod(x, cell), gy = std::fmod(y, cellH);
                // Distance to the nearest side of the cell. Scaling the rows by sq makes the
                // cell's height measure about the same as its width, so the glow falls off evenly
                // towards all four sides.
                float edge = std::min({gx, cell - gx, gy * sq, (cellH - gy) * sq});
                float glow = Smooth(0.0f, cell * 0.5f, edge);
                // From rim to centre the saturation falls from 0.75 to 0.4 while the brightness
                // rises from 0.55 to 1, so a square looks lit from its middle.
                Color c = Painter::Hsv(hue, 0.75f - glow * 0.35f, 0.55f + 0.45f * glow);
                return Painter::Mix(Hex(0x101018), c, Smooth(1.0f, 3.0f, edge));
            });
            Arrows(img, arrowsY, Hex(0xFFFFFF), Hex(0x101018));
            Dots(img, dotsY, Hex(0xFFFFFF), Hex(0x101018));
            break;
        case 18:  // Synthwave: a neon grid on violet dusk.
            Generate(img, [&](float x, float y) {
                float cell = w / 8.0f, cellH = h / std::round(h / (cell / sq));
                float gx = std::fmod(x, cell), gy = std::fmod(y, cellH);
                float d = std::min({gx, cell - gx, gy * sq, (cellH - gy) * sq});
                Color base =
                    Painter::Mix(Hex(0x1A0630), Hex(0x2A0A48), 0.5f + 0.5f * std::sin(y / h * 2 * Mathf::PI));
                // A soft bell around each grid line: full on the line, about 0.72 one texel away
                // and 0.05 at three.
                float line = std::exp(-d * d / 3.0f);
                return Painter::Mix(base, Hex(0xFF3DD0), line * 0.9f);
            });
            GlowAlong(img, 4, 3, Hex(0x3AF0FF));
            GlowAlong(img, w - 4.0f, 3, Hex(0x3AF0FF));
            Arrows(img, arrowsY, Hex(0x3AF0FF), Hex(0xFFFFFF));
            Dots(img, dotsY, Hex(0x3AF0FF), Hex(0xFFFFFF));
            break;
    }
    return img;
}
