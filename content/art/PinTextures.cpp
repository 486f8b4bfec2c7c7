#include "content/art/PinTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "content/art/CoarseField.h"
#include "content/venue/PinRack.h"
#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"

namespace {
Color Hex(uint32_t c) {
    return Painter::Hex(c);
}

// The pin's outline as (height fraction, radius over height) points from base to crown, taken
// from the outline the pin mesh is turned from, so the map fits the mesh.
struct Outline {
    std::vector<float> h, r;
};
const Outline& TheOutline() {
    static const Outline outline = [] {
        const std::vector<Vector2>& p = PinProfile();
        float base = p.front().y, crown = p.back().y, height = crown - base;
        Outline o;
        for (const Vector2& q : p) {
            float h = (q.y - base) / height;
            // The base disc and doubled rim points share a height: keep the widest one.
            if (!o.h.empty() && h - o.h.back() < 1e-5f) {
                o.r.back() = std::max(o.r.back(), q.x / height);
                continue;
            }
            o.h.push_back(h);
            o.r.push_back(q.x / height);
        }
        return o;
    }();
    return outline;
}

float Smooth(float e0, float e1, float x) {
    float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of the band [lo, hi] of height fractions at h, anti-aliased over one texel row.
float Band(float h, float lo, float hi) {
    const float texel = 1.0f / PinTextures::kHeight;
    return Mathf::Clamp01((h - lo) / texel + 0.5f) * Mathf::Clamp01((hi - h) / texel + 0.5f);
}

// Seamless noise around the pin: u on a circle, height along the axis.
float Around(float u, float h, float scale, uint32_t seed, int octaves) {
    float a = u * 2 * Mathf::PI;
    return Noise::Fbm3(std::cos(a) * scale * 0.16f, std::sin(a) * scale * 0.16f, h * scale, seed, octaves);
}

// Around() sampled on a grid over the map: the pin bodies read their noise through these.
using Field = std::shared_ptr<CoarseField>;
Field AroundField(float scale, uint32_t seed, int octaves, int step = 4) {
    return std::make_shared<CoarseField>(
        PinTextures::kWidth, PinTextures::kHeight, step, step, [=](float x, float y) {
            return Around(x / PinTextures::kWidth, 1.0f - y / PinTextures::kHeight, scale, seed, octaves);
        });
}
float At(const Field& f, float u, float h) {
    return f->At(u * PinTextures::kWidth, (1.0f - h) * PinTextures::kHeight);
}

// A shape drawn at its true proportions on the pin's surface: texels are wider than tall by the
// ratio of the circumference to the map width, so x is squeezed about cx by that ratio at height h.
Painter::Shape OnSurface(Painter::Shape s, float cx, float h) {
    float k = 2.0f * Mathf::PI * PinTextures::Radius(h) * PinTextures::kHeight / PinTextures::kWidth;
    Painter::Shape out = s;
    out.x0 = cx + (s.x0 - cx) / k;
    out.x1 = cx + (s.x1 - cx) / k;
    out.sdf = [f = s.sdf, cx, k](float x, float y) { return f(cx + (x - cx) * k, y); };
    out.lipschitz = s.lipschitz * std::max(1.0f, k);
    return out;
}

// The maker's mark on the belly, drawn on both sides: a crown over a small banner.
void Crown(PixelImage& img, Color c, float h) {
    Painter p(img);
    float y = (1.0f - h) * PinTextures::kHeight;
    for (float u : {0.25f, 0.75f}) {
        float cx = u * PinTextures::kWidth;
        auto crown = Painter::Polygon({{cx - 20, y + 8},
                                       {cx - 24, y - 14},
                                       {cx - 10, y - 2},
                                       {cx, y - 20},
                                       {cx + 10, y - 2},
                                       {cx + 24, y - 14},
                                       {cx + 20, y + 8}});
        auto base = Painter::RoundRect(cx - 21, y + 11, 42, 7, 3);
        p.Fill(OnSurface(Painter::Union(crown, base), cx, h), c);
        for (float dx : {-24.0f, 0.0f, 24.0f})
            p.Fill(OnSurface(Painter::Circle(cx + dx, y + (dx == 0 ? -21 : -15), 3.5f), cx, h), c);
    }
}

// Polished metal: bands of reflection running around the pin, bent by noise.
std::function<Color(float, float)> Metal(std::vector<Painter::Stop> ramp, float bands, float bend, Field f) {
    return [ramp = std::move(ramp), bands, bend, f](float u, float h) {
        float sheen = 0.5f + 0.5f * std::sin(u * 2 * Mathf::PI * bands + At(f, u, h) * bend);
        return Painter::Gradient(ramp, sheen);
    };
}

struct Look {
    std::function<Color(float u, float h)> body;
    Color stripe = Hex(0xD42424);
    Color emblem = Hex(0xD42424);
    bool emblemShown = true;
};
}  // namespace

float PinTextures::Radius(float h) {
    const Outline& o = TheOutline();
    h = Mathf::Clamp01(h);
    const int n = static_cast<int>(o.h.size());
    for (int i = 1; i < n; ++i) {
        if (h > o.h[i]) continue;
        // Catmull-Rom through the outline's points: smooth in value and in slope, so the shading
        // of a turned pin shows no rings.
        float h0 = o.h[i - 1], h1 = o.h[i];
        float t = (h - h0) / std::max(1e-6f, h1 - h0);
        int a = std::max(0, i - 2), d = std::min(n - 1, i + 1);
        float m1 = (o.r[i] - o.r[a]) / std::max(1e-6f, h1 - o.h[a]) * (h1 - h0);
        float m2 = (o.r[d] - o.r[i - 1]) / std::max(1e-6f, o.h[d] - h0) * (h1 - h0);
        float t2 = t * t, t3 = t2 * t;
        float r = (2 * t3 - 3 * t2 + 1) * o.r[i - 1] + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * o.r[i] +
                  (t3 - t2) * m2;
        return std::max(0.0f, r);
    }
    return 0.0f;
}

PixelImage PinTextures::Make(int n) {
    const uint32_t seed = 5000u + static_cast<uint32_t>(n) * 104729u;
    Look look;
    Field lacquer = AroundField(40.0f, seed, 2, 2);
    auto white = [lacquer](float u, float h) {
        float grain = At(lacquer, u, h) * 0.015f;
        return Painter::Shade(Painter::Mix(Hex(0xF7F5F0), Hex(0xFFFFFF), h), 1.0f + grain);
    };
    look.body = white;
    switch (n) {
        default:
        case 1:
            break;  // Classic: white lacquer, red neck stripes.
        case 2:     // Royal blue stripes.
            look.stripe = look.emblem = Hex(0x1D4FC4);
            break;
        case 3:  // Gold: polished gold with black stripes.
            look.body = Metal({{0, Hex(0x8A5A0A)}, {0.5f, Hex(0xE0AA2A)}, {1, Hex(0xFFF0A0)}}, 3, 2,
                              AroundField(3, seed, 2));
            look.stripe = look.emblem = Hex(0x1A1408);
            break;
        case 4:  // Neon: black body, acid green stripes.
            look.body = [f = AroundField(20, seed, 2)](float u, float h) {
                return Painter::Shade(Hex(0x16161C), 1.0f + At(f, u, h) * 0.2f);
            };
            look.stripe = look.emblem = Hex(0x5CFF3A);
            break;
        case 5:  // Bubblegum: pink with white stripes.
            look.body = [](float, float h) { return Painter::Mix(Hex(0xFF6FAE), Hex(0xFFB3D6), h); };
            look.stripe = look.emblem = Hex(0xFFFFFF);
            break;
        case 6:  // Maple: natural wood with deep red stripes.
            look.body = [f = AroundField(30, seed, 3, 2)](float u, float h) {
                float g = At(f, u, h * 0.15f);
                float rings = 0.5f + 0.5f * std::sin((u * 40 + g * 6) * Mathf::PI);
                return Painter::Mix(Hex(0xE6C08A), Hex(0xC98E52), rings * 0.6f);
            };
            look.stripe = look.emblem = Hex(0x8A1414);
            break;
        case 7:  // Glacier: icy blue fading up to white.
            look.body = [field = AroundField(12, seed, 3)](float u, float h) {
                float f = At(field, u, h);
                return Painter::Mix(Hex(0x6EC3F0), Hex(0xF2FBFF), Mathf::Clamp01(h * 0.9f + f * 0.4f));
            };
            look.stripe = look.emblem = Hex(0xFFFFFF);
            break;
        case 8:  // Candy cane: red spirals.
            look.body = [](float u, float h) {
                float s = std::fmod(u * 4.0f + h * 6.0f, 1.0f);
                float edge = std::min(s, 1 - s);
                return Painter::Mix(Hex(0xFFFFFF), Hex(0xE0202A),
                                    Mathf::Clamp01((edge - 0.25f) * 60.0f + 0.5f));
            };
            look.stripe = Hex(0x1E9E3A);
            look.emblemShown = false;
            break;
        case 9:  // Star-spangled: blue head and red stripes down the body.
            look.body = [](float u, float h) {
                if (h > 0.6f) return Hex(0x1F3C9A);
                float s = std::fmod(u * 8.0f, 1.0f);
                return std::min(s, 1 - s) < 0.25f ? Hex(0xD32F2F) : Hex(0xFFFFFF);
            };
            look.stripe = Hex(0xFFFFFF);
            look.emblemShown = false;
            break;
        case 10:  // Rainbow from base to crown.
            look.body = [](float, float h) { return Painter::Hsv(h * 300.0f, 0.65f, 1.0f); };
            look.stripe = look.emblem = Hex(0xFFFFFF);
            break;
        case 11:  // Chrome with blue stripes.
            look.body = Metal({{0, Hex(0x6A7078)}, {0.5f, Hex(0xC9CED6)}, {1, Hex(0xFFFFFF)}}, 4, 3,
                              AroundField(2, seed, 2));
            look.stripe = look.emblem = Hex(0x1E62D8);
            break;
        case 12:  // Pumpkin: orange and black.
            look.body = [](float u, float h) {
                float ribs = 0.5f + 0.5f * std::cos(u * 2 * Mathf::PI * 8);
                return Painter::Mix(Hex(0xF07A12), Hex(0xC85A08), ribs * 0.5f + (1 - h) * 0.2f);
            };
            look.stripe = look.emblem = Hex(0x151010);
            break;
        case 13:  // Polka dots.
            look.body = white;
            look.stripe = look.emblem = Hex(0x8E2AD6);
            break;
        case 14:  // White marble with gold stripes.
            look.body = [f = AroundField(6, seed, 4, 4)](float u, float h) {
                float t = std::fabs(std::sin((h * 6 + At(f, u, h) * 3) * Mathf::PI));
                return Painter::Mix(Hex(0xF4F4F2), Hex(0x8A8E96), std::pow(1 - t, 10.0f));
            };
            look.stripe = look.emblem = Hex(0xD4A62A);
            break;
        case 15:  // Emerald with gold stripes.
            look.body = [](float, float h) { return Painter::Mix(Hex(0x0A6A3A), Hex(0x3FD27A), h); };
            look.stripe = look.emblem = Hex(0xF2C64A);
            break;
        case 16:  // Galaxy: deep violet, speckled with stars.
            look.body = [seed, field = AroundField(8, seed, 4)](float u, float h) {
                float f = At(field, u, h);
                Color c = Painter::Mix(Hex(0x120A30), Hex(0x5A2A9A), Mathf::Clamp01(0.5f + f * 1.5f));
                uint32_t s = Noise::Hash(seed, static_cast<int>(u * 256), static_cast<int>(h * 512));
                return (s & 255) < 3 ? Hex(0xFFFFFF) : c;
            };
            look.stripe = look.emblem = Hex(0x3AE8FF);
            break;
        case 17:  // Racing: a chequered belt over white.
            look.body = [white](float u, float h) {
                if (h < 0.30f || h > 0.50f) return white(u, h);
                int cx = static_cast<int>(std::floor(u * 16)),
                    cy = static_cast<int>(std::floor((h - 0.3f) * 40));
                return ((cx + cy) & 1) ? Hex(0x111111) : Hex(0xFFFFFF);
            };
            look.stripe = Hex(0x111111);
            look.emblemShown = false;
            break;
        case 18:  // Camouflage.
            look.body = [fa = AroundField(6, seed, 3, 2), fb = AroundField(6, seed + 9, 3, 2)](float u,
                                                                                               float h) {
                float a = At(fa, u, h), b = At(fb, u, h);
                if (a > 0.12f) return Hex(0x3B4A23);
                if (b > 0.10f) return Hex(0x8A7A4A);
                return a < -0.15f ? Hex(0x1F2616) : Hex(0x5E6E35);
            };
            look.stripe = Hex(0xE8D9A0);
            look.emblemShown = false;
            break;
        case 19:  // Lava: black rock and glowing cracks.
            look.body = [cells =
                             std::make_shared<CoarseField>(kWidth, kHeight, 2, 2, [seed](float x, float y) {
                                 float a = x / kWidth * 2 * Mathf::PI, h = 1.0f - y / kHeight;
                                 Noise::Cell c =
                                     Noise::Cellular3(std::cos(a) * 1.6f, std::sin(a) * 1.6f, h * 9.0f, seed);
                                 return c.f2 - c.f1;
                             })](float u, float h) {
                float crack = 1.0f - Smooth(0.02f, 0.14f, At(cells, u, h));
                return Painter::Mix(Hex(0x1C1210), Painter::Mix(Hex(0xFF4A0A), Hex(0xFFD060), crack), crack);
            };
            look.stripe = look.emblem = Hex(0xFFB030);
            break;
        case 20:  // Champion: white with gold stripes and a gold crown.
            look.stripe = look.emblem = Hex(0xE2B33C);
            break;
    }

    PixelImage img(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        float h = 1.0f - (y + 0.5f) / kHeight;
        float stripes = std::max(Band(h, 0.700f, 0.727f), Band(h, 0.660f, 0.687f));
        // The base is left bare and slightly darker where the pin stands on the deck.
        float base = 1.0f - 0.18f * (1.0f - Smooth(0.0f, 0.03f, h));
        for (int x = 0; x < kWidth; ++x) {
            float u = (x + 0.5f) / kWidth;
            Color c = Painter::Mix(look.body(u, h), look.stripe, stripes);
            c = Painter::Shade(c, base);
            img.At(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    }
    if (n == 13) {
        // Dots in rows, round on the surface.
        Painter p(img);
        const Color dots[4] = {Hex(0x8E2AD6), Hex(0x1FB5E8), Hex(0xFFB11F), Hex(0xF0407A)};
        for (int row = 0; row < 13; ++row) {
            float h = 0.05f + row * 0.045f;
            if (h > 0.62f && h < 0.75f) continue;
            int count = std::max(3, static_cast<int>(PinTextures::Radius(h) * 45));
            for (int i = 0; i < count; ++i) {
                float u = (i + (row % 2) * 0.5f) / count;
                float cy = (1 - h) * kHeight;
                // Drawn a map width either side too, so dots across the seam join up.
                for (float cx : {u * kWidth, u * kWidth - kWidth, u * kWidth + kWidth})
                    p.Fill(OnSurface(Painter::Circle(cx, cy, 7), cx, h), dots[(row + i) % 4]);
            }
        }
    }
    if (look.emblemShown) Crown(img, look.emblem, 0.42f);
    if (n == 12) {
        // A grin on the pumpkin's belly.
        Painter p(img);
        for (float u : {0.25f, 0.75f}) {
            float cx = u * kWidth, cy = (1 - 0.26f) * kHeight;
            auto mouth =
                Painter::Subtract(Painter::Ellipse(cx, cy, 30, 14), Painter::Ellipse(cx, cy - 8, 34, 12));
            p.Fill(OnSurface(mouth, cx, 0.26f), Hex(0x151010));
        }
    }
    if (n == 9) {
        Painter p(img);
        for (int i = 0; i < 10; ++i) {
            float h = 0.78f + (i % 2) * 0.06f, u = i / 10.0f + 0.05f;
            float cx = u * kWidth, cy = (1 - h) * kHeight;
            p.Fill(OnSurface(Painter::Star(cx, cy, 9, 4, 5), cx, h), Hex(0xFFFFFF));
        }
    }
    return img;
}
