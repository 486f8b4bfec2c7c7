/*
 * Paints ball maps procedurally from points on the unit sphere, so the patterns have no join where
 * the map's sides meet. Make picks two functions for a ball number: a field, giving up to four
 * noise values for a point, and a colour function, turning those values and the point into a
 * colour. SphereField::Paint drives both over the image, and the finger holes are laid over the
 * resulting colour. Glitter follows at the end because it adds light to painted pixels. Randomness
 * comes from a seed built from the number, so equal arguments repeat the same map.
 */
#include "content/art/BallTextures.h"

#include <cmath>
#include <vector>

#include "content/art/SphereField.h"
#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"

namespace {
using Field = SphereField::Field;
using Stops = std::vector<Painter::Stop>;

Color Hex(uint32_t c) {
    return Painter::Hex(c);
}
// Cubic ease from 0 at e0 to 1 at e1, flat at both ends. The edges must differ, as their gap is
// the divisor. Smooth(0.0, 0.5, 0.25) has t = 0.5 and returns 0.25 * 2 = 0.5.
float Smooth(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// off moves the three axes by different amounts, so a second lookup at the same point reads
// another part of the noise instead of a copy.
Vector3 Scaled(const Vector3& p, float s, float off = 0) {
    return {p.x * s + off, p.y * s + off * 0.7f, p.z * s - off * 0.4f};
}
float Fbm(const Vector3& p, uint32_t seed, int oct, float gain = 0.5f) {
    return Noise::Fbm3(p.x, p.y, p.z, seed, oct, gain);
}
Vector3 Dir(float latDeg, float lonDeg) {
    float la = latDeg * Mathf::Deg2Rad, lo = lonDeg * Mathf::Deg2Rad;
    return {std::cos(la) * std::cos(lo), std::sin(la), std::cos(la) * std::sin(lo)};
}

// Domain-warped noise: flowing swirls. f[0] is the swirl value, f[1] a slow variation.
Field SwirlField(const Vector3& p, uint32_t seed, float scale, float warp) {
    Vector3 q = Scaled(p, scale);
    float a = Fbm(q, seed, 3), b = Fbm(Scaled(p, scale, 5.2f), seed + 7, 3);
    // Two noise values push the lookup point before the final noise is read, which bends its blobs
    // into streams; a larger warp curls them more. The third axis reuses a - b and saves a noise
    // call.
    Vector3 r{q.x + warp * a, q.y + warp * b, q.z + warp * (a - b)};
    return {Fbm(r, seed + 13, 4), a, b, 0};
}

// Marble: a sine across the ball bent by turbulence. f[0] the vein phase, f[1] slow tone.
Field MarbleField(const Vector3& p, uint32_t seed, Vector3 axis, float turb) {
    Vector3 q = Scaled(p, 1.1f);
    // MarbleColour takes sin(2t), so a vein lies wherever t is a multiple of pi / 2. The plain
    // ramp runs from -1.6 to 1.6, enough for veins at t = 0 and near both ends; the turbulence
    // bends them.
    float t = Vector3::Dot(p, axis) * 1.6f + turb * Fbm(q, seed, 5, 0.55f);
    return {t, Fbm(Scaled(p, 1.3f, 3.0f), seed + 3, 2), 0, 0};
}

// Marble: a soft cloud around each vein and a crisp core.
Color MarbleColour(const Field& f, Color base, Color base2, Color vein, float sharp) {
    // s is 0 on a vein and 1 midway between two. With sharp = 6 and s = 0.1 the haze is 0.9^2.5 *
    // 0.45 = 0.35 and the core 0.9^12 = 0.28; a higher sharp thins the core and leaves the haze
    // alone.
    float s = std::fabs(std::sin(f[0] * 2.0f));
    float haze = std::pow(1.0f - s, 2.5f) * 0.45f;
    float core = std::pow(1.0f - s, sharp * 2.0f);
    Color c = Painter::Mix(base, base2, Mathf::Clamp01(0.5f + 0.8f * f[1]));
    c = Painter::Mix(c, Painter::Mix(c, vein, 0.6f), Mathf::Clamp01(haze));
    return Painter::Mix(c, vein, Mathf::Clamp01(core));
}

// floor, unlike a cast, also wraps negative t upwards: -0.25 becomes 0.75. The palette's first and
// last stops have to match, or a hard line shows where w jumps from 1 back to 0.
Color Bands(const Stops& palette, float t) {
    float w = t - std::floor(t);
    return Painter::Gradient(palette, w);
}

// Smooth wobble for seams and bands, carried in a coarse field.
Field Wobble(const Vector3& p, uint32_t seed, float scale) {
    return {Noise::Perlin3(p.x * scale, p.y * scale, p.z * scale, seed), 0, 0, 0};
}

// A seam along the plane `dot(p, axis) = 0`, moved by `offset`, anti-aliased to the texel size.
float Seam(const Vector3& p, const Vector3& axis, float offset, float texel) {
    // Gives 0.5 on the moved plane and reaches 0 or 1 half a texel to either side.
    return Mathf::Clamp01(0.5f + (Vector3::Dot(p, axis) + offset) / texel);
}

// The three finger holes as unit directions and angular radii in radians. The upper two centres
// lie about 0.22 apart, more than their radii together (0.19), so their rings stay separate.
struct Holes {
    Vector3 dirs[3] = {Dir(38, 82), Dir(38, 98), Dir(8, 90)};
    // reach repeats these numbers, so change both together. Its extra 0.06 covers the half-texel
    // soft edge as long as a texel is under 0.12 radians.
    float radius[3] = {0.095f, 0.095f, 0.11f};
    // Quick rejection: no hole reaches past this dot product (covers the anti-aliasing of small maps).
    float reach[3] = {std::cos(0.095f + 0.06f), std::cos(0.095f + 0.06f), std::cos(0.11f + 0.06f)};
};

const Holes kHoles;

// A larger dot product means a smaller angle, hence the greater-than. The radius is widened by a
// fifth to keep glitter centres off the insert ring too; the dot's own size is not considered.
bool InHole(const Vector3& p) {
    for (int i = 0; i < 3; ++i)
        if (Vector3::Dot(p, kHoles.dirs[i]) > std::cos(kHoles.radius[i] * 1.2f)) return true;
    return false;
}

// The finger holes: a bright insert ring and a dark bore shading towards the middle.
Color ApplyHoles(Color c, const Vector3& p, float texel) {
    const Holes& holes = kHoles;
    for (int i = 0; i < 3; ++i) {
        float r = holes.radius[i];
        float d = Vector3::Dot(p, holes.dirs[i]);
        if (d < holes.reach[i]) continue;
        // Rounding can lift the dot product of two unit vectors just above 1, where acos returns
        // NaN, so it is clamped first.
        float ang = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
        float ring = Mathf::Clamp01((r - ang) / texel + 0.5f);
        float inner = Mathf::Clamp01((r * 0.8f - ang) / texel + 0.5f);
        Color rim = Painter::Mix(c, Hex(0xE8E4DA), 0.75f);
        float depth = Mathf::Clamp01(ang / (r * 0.8f));
        Color bore = Painter::Mix(Hex(0x050505), Hex(0x2A2724), depth * depth);
        // The ring colour covers the whole disc, so the bore must be laid on after it.
        c = Painter::Mix(c, rim, ring);
        c = Painter::Mix(c, bore, inner);
    }
    return c;
}

// Glitter stamped on the map: small soft dots, widened towards the poles so they stay round on
// the ball.
void Sparkles(PixelImage& img, uint32_t seed, int count, float rMin, float rMax, const Stops& colours,
              float strength) {
    for (int i = 0; i < count; ++i) {
        // A uniform height with a uniform angle spreads points evenly over a sphere; a uniform
        // latitude would crowd them at the poles.
        float z = Noise::Range(seed, i * 4, -1, 1), phi = Noise::Range(seed, i * 4 + 1, 0, 2 * Mathf::PI);
        float s = std::sqrt(1 - z * z);
        Vector3 d{s * std::cos(phi), z, s * std::sin(phi)};
        if (InHole(d)) continue;
        Vector2 t = SphereField::Texel(d, img.width, img.height);
        // The radii are meant for a map 512 wide: on a 256 map a radius of 2 becomes 1.
        float r = Noise::Range(seed, i * 4 + 2, rMin, rMax) * img.width / 512.0f;
        Color col = Painter::Gradient(colours, Noise::Rand(seed, i * 4 + 3));
        // s is the radius of the dot's latitude circle, which fills the full map width whatever
        // its size, so the dot is widened by 1 / s. The floor of 0.15 stops the stretch at about
        // 6.7 near the poles, where s goes to 0.
        float stretch = 1.0f / std::max(0.15f, s);
        int x0 = static_cast<int>(std::floor(t.x - r * stretch - 1)),
            x1 = static_cast<int>(std::ceil(t.x + r * stretch + 1));
        int y0 = static_cast<int>(std::floor(t.y - r - 1)), y1 = static_cast<int>(std::ceil(t.y + r + 1));
        // Rows are cut off at the poles, while columns may run past the sides and are wrapped
        // below.
        for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
            for (int xx = x0; xx < x1; ++xx) {
                float dx = (xx + 0.5f - t.x) / stretch, dy = y + 0.5f - t.y;
                float dist = std::sqrt(dx * dx + dy * dy) / r;
                if (dist >= 1) continue;
                float k = (1 - dist) * (1 - dist) * strength;
                // The second modulo is for columns left of the map, where % gives a negative
                // result: -3 on a 512 map ends up at 509.
                int x = ((xx % img.width) + img.width) % img.width;
                Color& c = img.At(x, y);
                c.r = Mathf::Clamp01(c.r + col.r * k);
                c.g = Mathf::Clamp01(c.g + col.g * k);
                c.b = Mathf::Clamp01(c.b + col.b * k);
            }
        }
    }
}

// Pearl mica: a faint fine shimmer on solid balls (white noise on a fine 3D lattice).
float Mica(const Vector3& p, uint32_t seed) {
    // Hashes the lattice cell of side 1 / 160 that holds the point. floor keeps the cells equal
    // across zero, where a plain cast would merge two into one.
    uint32_t h =
        Noise::Hash(seed, static_cast<int>(std::floor(p.x * 160)), static_cast<int>(std::floor(p.y * 160)),
                    static_cast<int>(std::floor(p.z * 160)));
    // Keeps the hash's top 24 bits, which a float holds exactly, and maps them to -1 up to just
    // under 1: 0x80000000 becomes 8388608 and then 0.
    return (h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}
}  // namespace

// Chooses field and colour in the switch, paints, then adds glitter to four of the balls. A number
// outside 1 to 20 gets the look of ball 1 with a seed of its own.
PixelImage BallTextures::Make(int n, int width) {
    const int height = width / 2;
    PixelImage img(width, height, Color::black());
    // Angle covered by one row, in radians: about 0.0123 at 512 x 256. Seams, stripes and holes
    // use it as the width of their soft edge.
    const float texel = Mathf::PI / height;
    // Ball 1 gets 8919 and ball 2 gets 16838. The patterns add offsets of up to 21 to the seed, so
    // the wide gap keeps two balls from sharing a noise seed.
    const uint32_t seed = 1000u + static_cast<uint32_t>(n) * 7919u;
    SphereField::FieldFn field = [](const Vector3&) { return Field{0, 0, 0, 0}; };
    // The switch must set this on every path, since calling an empty std::function throws.
    std::function<Color(const Vector3&, const Field&)> colour;

    switch (n) {
        default:
        case 1: {  // Royal blue pearl.
            field = [seed](const Vector3& p) { return Field{Fbm(Scaled(p, 2.0f), seed, 3), 0, 0, 0}; };
            colour = [seed](const Vector3& p, const Field& f) {
                Color c = Painter::Mix(Hex(0x12308A), Hex(0x2F6BE0), Mathf::Clamp01(0.5f + f[0] * 1.2f));
                return Painter::Shade(c, 1.0f + 0.08f * Mica(p, seed));
            };
            break;
        }
        case 2: {  // Cherry pearl: red with a soft pink sheen.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 1.4f, 1.2f); };
            colour = [pal = Stops{{0, Hex(0x6E0712)}, {0.5f, Hex(0xC81E2E)}, {1, Hex(0xF26A7A)}}, seed](
                         const Vector3& p, const Field& f) {
                Color c = Painter::Gradient(pal, Mathf::Clamp01(0.5f + f[0] * 1.4f));
                return Painter::Shade(c, 1.0f + 0.07f * Mica(p, seed));
            };
            break;
        }
        case 3: {  // Lagoon swirl: teal, white and navy.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 1.0f, 2.0f); };
            colour = [pal = Stops{{0, Hex(0x0B2A4A)},
                                  {0.3f, Hex(0x0E8C9A)},
                                  {0.5f, Hex(0xE6FBFF)},
                                  {0.7f, Hex(0x17B3B8)},
                                  {1, Hex(0x0B2A4A)}}](const Vector3&, const Field& f) {
                return Bands(pal, f[0] * 1.5f + 0.5f);
            };
            break;
        }
        case 4: {  // Sunset: black and orange halves with a wild seam.
            field = [seed](const Vector3& p) { return Wobble(p, seed, 3.0f); };
            colour = [texel](const Vector3& p, const Field& f) {
                float k = Seam(p, Vector3{0.3f, 0.9f, 0.3f}.normalized(), 0.25f * f[0], texel);
                Color orange = Painter::Mix(Hex(0xE2620C), Hex(0xFF9A2E), 0.5f + 0.5f * p.y);
                return Painter::Mix(Hex(0x141414), orange, k);
            };
            break;
        }
        case 5: {  // Golden star: polished gold swirl, full of glitter.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 1.1f, 1.6f); };
            colour = [pal = Stops{{0, Hex(0x7A4A05)},
                                  {0.35f, Hex(0xC8901A)},
                                  {0.6f, Hex(0xFFD65A)},
                                  {0.8f, Hex(0xFFF1B0)},
                                  {1, Hex(0xD9A22A)}}](const Vector3&, const Field& f) {
                return Painter::Gradient(pal, Mathf::Clamp01(0.5f + f[0] * 1.6f));
            };
            break;
        }
        case 6: {  // Amethyst marble.
            field = [seed](const Vector3& p) {
                return MarbleField(p, seed, Vector3{0.6f, 0.5f, 0.6f}.normalized(), 2.6f);
            };
            colour = [](const Vector3&, const Field& f) {
                return MarbleColour(f, Hex(0x3B145E), Hex(0x7E3FB8), Hex(0xEBD9FF), 6.0f);
            };
            break;
        }
        case 7: {  // Candy swirl: pink, lemon and white ribbons.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 0.8f, 2.2f); };
            colour = [pal = Stops{{0, Hex(0xFF4FA0)},
                                  {0.25f, Hex(0xFFFFFF)},
                                  {0.5f, Hex(0xFFE14D)},
                                  {0.75f, Hex(0xFFFFFF)},
                                  {1, Hex(0xFF4FA0)}}](const Vector3&, const Field& f) {
                return Bands(pal, f[0] * 1.6f);
            };
            break;
        }
        case 8: {  // Galaxy: deep night with violet nebulae.
            field = [seed](const Vector3& p) {
                Field s = SwirlField(p, seed, 1.5f, 1.8f);
                return Field{s[0], Fbm(Scaled(p, 3.0f, 1.0f), seed + 21, 4), 0, 0};
            };
            colour = [](const Vector3&, const Field& f) {
                Color night = Painter::Mix(Hex(0x050818), Hex(0x111A4A), Mathf::Clamp01(0.5f + f[1]));
                float neb = Smooth(0.0f, 0.5f, f[0]);
                Color c = Painter::Mix(night, Hex(0x7A2FB8), neb * 0.8f);
                return Painter::Mix(c, Hex(0x2FA8D8), Smooth(0.25f, 0.6f, -f[0]) * 0.6f);
            };
            break;
        }
        case 9: {  // Mint two-tone: mint green and cream, seam on a tilted circle.
            field = [seed](const Vector3& p) { return Wobble(p, seed, 3.0f); };
            colour = [texel](const Vector3& p, const Field& f) {
                const Vector3 axis = Vector3{-0.5f, 0.8f, 0.2f}.normalized();
                float k = Seam(p, axis, 0.08f * f[0], texel);
                // Distance from the seam, taken with the same wobble as k so the dark line follows
                // the join. The line reaches 0.03 to either side, about five texels in all at
                // width 512.
                float stripe = std::fabs(Vector3::Dot(p, axis) + 0.08f * f[0]);
                Color c = Painter::Mix(Hex(0x1FAF7A), Hex(0xF4F0DC), k);
                return Painter::Mix(c, Hex(0x0C5E45), Mathf::Clamp01((0.03f - stripe) / texel + 0.5f));
            };
            break;
        }
        case 10: {  // Onyx: black marble with white veins.
            field = [seed](const Vector3& p) {
                return MarbleField(p, seed, Vector3{0.2f, 1.0f, 0.4f}.normalized(), 3.0f);
            };
            colour = [](const Vector3&, const Field& f) {
                return MarbleColour(f, Hex(0x0A0A0C), Hex(0x2A2A30), Hex(0xF2F2F2), 9.0f);
            };
            break;
        }
        case 11: {  // Inferno: flames over black.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 1.6f, 2.2f); };
            colour = [pal = Stops{{0, Hex(0x0A0302)},
                                  {0.4f, Hex(0x5A0A04)},
                                  {0.6f, Hex(0xE0360A)},
                                  {0.8f, Hex(0xFF9A1A)},
                                  {1, Hex(0xFFF07A)}}](const Vector3&, const Field& f) {
                float t = Mathf::Clamp01(0.5f + f[0] * 1.8f);
                return Painter::Gradient(pal, t);
            };
            break;
        }
        case 12: {  // Glacier: icy blue marble.
            field = [seed](const Vector3& p) {
                return MarbleField(p, seed, Vector3{0.7f, 0.3f, 0.6f}.normalized(), 2.2f);
            };
            colour = [](const Vector3&, const Field& f) {
                return MarbleColour(f, Hex(0x2A7FC8), Hex(0x8FD8F5), Hex(0xFFFFFF), 4.0f);
            };
            break;
        }
        case 13: {  // Emerald glitter.
            field = [seed](const Vector3& p) { return Field{Fbm(Scaled(p, 2.2f), seed, 3), 0, 0, 0}; };
            colour = [seed](const Vector3& p, const Field& f) {
                Color c = Painter::Mix(Hex(0x064A2A), Hex(0x14A65A), Mathf::Clamp01(0.5f + f[0] * 1.3f));
                return Painter::Shade(c, 1.0f + 0.12f * Mica(p, seed));
            };
            break;
        }
        case 14: {  // Blue planet: oceans, continents and ice caps.
            field = [seed](const Vector3& p) {
                return Field{Fbm(Scaled(p, 1.6f), seed, 5), Fbm(Scaled(p, 4.0f, 2.0f), seed + 5, 3), 0, 0};
            };
            colour = [texel](const Vector3& p, const Field& f) {
                float land = Mathf::Clamp01((f[0] - 0.05f) / (texel * 2.0f) + 0.5f);
                Color sea = Painter::Mix(Hex(0x0B3D91), Hex(0x1E78D0), Mathf::Clamp01(0.6f + f[0] * 2.0f));
                Color ground = Painter::Mix(Hex(0x2E8B3A), Hex(0xB59B5A), Mathf::Clamp01(0.5f + f[1] * 1.5f));
                Color c = Painter::Mix(sea, ground, land);
                // The ice starts between heights 0.80 and 0.84, near latitudes 53 and 57, and the
                // fine noise makes its rim uneven.
                float ice = Smooth(0.80f, 0.84f, std::fabs(p.y) + 0.05f * f[1]);
                return Painter::Mix(c, Hex(0xF4FAFF), ice);
            };
            break;
        }
        case 15: {  // Beach ball: six bright gores and white caps.
            colour = [texel](const Vector3& p, const Field&) {
                static const uint32_t gores[6] = {0xE53935, 0xFFFFFF, 0x1E88E5, 0xFDD835, 0xFFFFFF, 0x43A047};
                float lon = std::atan2(p.z, p.x) / (2 * Mathf::PI) * 6.0f;
                if (lon < 0) lon += 6.0f;
                // The modulo is needed because a tiny negative longitude plus 6 can round to
                // exactly 6, one past the table.
                int g = static_cast<int>(lon) % 6;
                float edge = std::min(lon - std::floor(lon), std::ceil(lon) - lon);
                float r = std::sqrt(std::max(1e-6f, 1 - p.y * p.y));
                // Blend to the neighbouring gore across one texel on the ball's surface.
                float k = Mathf::Clamp01(edge * (2 * Mathf::PI / 6.0f) * r / texel + 0.5f);
                // Takes the neighbour on the nearer side. Adding 5 steps back without going
                // negative: gore 0 gives 5.
                int other = (lon - std::floor(lon) < 0.5f) ? (g + 5) % 6 : (g + 1) % 6;
                Color c = Painter::Mix(Hex(gores[other]), Hex(gores[g]), 0.5f + 0.5f * k);
                float cap = Mathf::Clamp01((std::fabs(p.y) - 0.93f) / texel + 0.5f);
                return Painter::Mix(c, Hex(0xFFFFFF), cap);
            };
            break;
        }
        case 16: {  // Magma: black rock split by glowing cracks.
            field = [seed](const Vector3& p) {
                Vector3 q = Scaled(p, 3.2f);
                Noise::Cell c = Noise::Cellular3(q.x, q.y, q.z, seed);
                // The gap between the two nearest cell distances is 0 on the border between cells,
                // so the cracks follow those borders.
                return Field{c.f2 - c.f1, Fbm(Scaled(p, 2.5f), seed + 9, 3), 0, 0};
            };
            colour = [pal = Stops{{0, Hex(0x8A1A02)}, {0.6f, Hex(0xFF5A0A)}, {1, Hex(0xFFE07A)}}](
                         const Vector3&, const Field& f) {
                Color rock = Painter::Mix(Hex(0x140C0A), Hex(0x3A2A24), Mathf::Clamp01(0.5f + f[1]));
                float crack = 1.0f - Smooth(0.02f, 0.16f, f[0]);
                Color glow = Painter::Gradient(pal, crack);
                return Painter::Mix(rock, glow, Smooth(0.0f, 0.5f, crack));
            };
            break;
        }
        case 17: {  // Rainbow swirl.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 0.7f, 1.6f); };
            colour = [](const Vector3&, const Field& f) {
                // The hue can leave 0 to 360, as f[0] = 0.6 gives 392, so this relies on Hsv to
                // wrap it.
                return Painter::Hsv(f[0] * 320.0f + 200.0f, 0.7f, 0.95f);
            };
            break;
        }
        case 18: {  // Tricolour: red, white and blue bands around the middle.
            field = [seed](const Vector3& p) { return Wobble(p, seed, 2.0f); };
            colour = [texel](const Vector3& p, const Field& f) {
                float y = p.y + 0.04f * f[0];
                // Seven bands over the height of 2, so y = 0 gives 3.5: the middle of band 3,
                // which takes cols[0].
                float band = (y + 1.0f) * 3.5f;
                int i = static_cast<int>(std::floor(band));
                float frac = band - i;
                static const uint32_t cols[3] = {0x1A3C9E, 0xF5F5F5, 0xD32F2F};
                float edge = std::min(frac, 1 - frac) / 3.5f / texel;
                int j = frac < 0.5f ? i - 1 : i + 1;
                // Both indices can be -1 at the bottom of the ball; the double modulo turns that
                // into 2.
                Color a = Hex(cols[((i % 3) + 3) % 3]), b = Hex(cols[((j % 3) + 3) % 3]);
                return Painter::Mix(b, a, 0.5f + 0.5f * Mathf::Clamp01(edge + 0.5f));
            };
            break;
        }
        case 19: {  // Jade with gold veins.
            field = [seed](const Vector3& p) {
                return MarbleField(p, seed, Vector3{0.4f, 0.7f, -0.6f}.normalized(), 2.8f);
            };
            colour = [](const Vector3&, const Field& f) {
                return MarbleColour(f, Hex(0x0B5A3E), Hex(0x3FAF7A), Hex(0xF0C850), 10.0f);
            };
            break;
        }
        case 20: {  // Cosmic neon: violet space crossed by glowing rings.
            field = [seed](const Vector3& p) { return SwirlField(p, seed, 1.4f, 1.5f); };
            colour = [texel](const Vector3& p, const Field& f) {
                Color c = Painter::Mix(Hex(0x12042A), Hex(0x4A1280), Mathf::Clamp01(0.5f + f[0] * 1.5f));
                // A ring lies where the sine is 0, that is every pi / 9 = 0.35 along the axis,
                // which gives about five on the ball. f[1] bends them slightly.
                float ring = std::fabs(
                    std::sin((Vector3::Dot(p, Vector3{0.3f, 0.9f, 0.2f}.normalized()) + 0.1f * f[1]) * 9.0f));
                float glow = std::exp(-ring * ring / (texel * 24.0f));
                return Painter::Mix(c, Painter::Mix(Hex(0x2AF5FF), Hex(0xFF3DF0), 0.5f + 0.5f * p.y),
                                    glow * 0.9f);
            };
            break;
        }
    }

    SphereField::Paint(img, field,
                       [&](const Vector3& p, const Field& f) { return ApplyHoles(colour(p, f), p, texel); });

    if (n == 5) Sparkles(img, seed, 900, 1.0f, 2.6f, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFE89A)}}, 0.9f);
    if (n == 8)
        Sparkles(img, seed, 700, 0.8f, 2.4f, {{0, Hex(0xFFFFFF)}, {0.7f, Hex(0xBFD8FF)}, {1, Hex(0xFFC8F0)}},
                 1.0f);
    if (n == 13) Sparkles(img, seed, 1100, 0.8f, 2.0f, {{0, Hex(0xB8FFD0)}, {1, Hex(0xFFFFFF)}}, 0.6f);
    if (n == 20) Sparkles(img, seed, 500, 0.8f, 2.2f, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE0B0FF)}}, 0.9f);
    return img;
}
