/*
 * Paints small textures from formulas and caches each one on first request. Make walks the pixels
 * and asks a shape function for the alpha at each point; the shapes work in -1..1 with the centre
 * at 0 and may exceed 1, because Make clamps. The noise helpers serve the smoke shape. The
 * returned pointers belong to the static caches here, so callers must not delete them.
 */
#include "engine/render/BuiltinTextures.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/ParticleSystem.h"

namespace {
constexpr int kSize = 64;

// Rises from 0 at a to 1 at b with flat ends; a and b must differ, as their distance is the
// divisor.
float Smoothstep(float a, float b, float x) {
    float t = Mathf::Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// Hash noise on a lattice, smoothly interpolated: enough texture for a smoke puff.
float Lattice(int x, int y) {
    // Unsigned arithmetic wraps by definition, so negative lattice points hash as well, and the
    // same point gives the same value in every run.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float ValueNoise(float x, float y) {
    // Floor, not a plain cast: -0.5 belongs to cell -1 with fraction 0.5, where a cast would give
    // cell 0 and fraction -0.5.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Easing the fractions makes the slope zero at cell borders, which hides the lattice.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

// White pixels whose alpha is the shape's coverage at (x, y) in -1..1.
std::unique_ptr<Texture2D> Make(int size, const std::function<float(float, float)>& alpha) {
    auto t = std::make_unique<Texture2D>(size, size);
    t->repeat = false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, so the picture is symmetric: at size 64 the first is -0.984
            // and the last 0.984.
            float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            t->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01(alpha(u, v))});
        }
    return t;
}

// A wide glow that ends at radius 1 plus a tight core. The centre sums to 1.6 and is clamped; at
// radius 0.5 about 0.22 is left.
float Dot(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float glow = std::pow(Mathf::Clamp01(1 - r), 2.2f);
    return glow + 0.6f * std::exp(-r * r * 18);
}

float Star(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float rays =
        std::exp(-std::fabs(x) * 22) * (1 - std::fabs(y)) + std::exp(-std::fabs(y) * 22) * (1 - std::fabs(x));
    float dx = (x + y) * 0.7071f, dy = (x - y) * 0.7071f;
    // The diagonal rays use axes turned by 45 degrees. Their fade goes negative beyond 0.71, hence
    // the max below, which keeps them from darkening the main rays.
    float diag = 0.45f * (std::exp(-std::fabs(dx) * 30) * (1 - std::fabs(dy) * 1.4f) +
                          std::exp(-std::fabs(dy) * 30) * (1 - std::fabs(dx) * 1.4f));
    return std::max(0.0f, rays + std::max(0.0f, diag)) + std::exp(-r * r * 30);
}

// A thin streak along x over a faint round glow.
float Spark(float x, float y) {
    return std::exp(-(y * y) / 0.012f) * std::pow(Mathf::Clamp01(1 - std::fabs(x)), 0.8f) +
           0.35f * std::exp(-(x * x + y * y) * 6);
}

float Smoke(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    // The weights add up to 1, so n stays in 0..1 and shifts the puff's edge by at most 0.25
    // either way.
    float n = 0.6f * ValueNoise(x * 3 + 7, y * 3 + 3) + 0.4f * ValueNoise(x * 7 + 1, y * 7 + 9);
    return (1 - Smoothstep(0.2f, 1.0f, r + (n - 0.5f) * 0.5f)) * (0.55f + 0.45f * n);
}

float Flake(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float best = 0;
    for (int k = 0; k < 6; ++k) {
        float ang = k * Mathf::PI / 3;
        float ax = std::cos(ang), ay = std::sin(ang);
        // Distance along the arm and away from it; the absolute value mirrors the branches to both
        // sides.
        float along = x * ax + y * ay, across = std::fabs(-x * ay + y * ax);
        if (along < 0) continue;
        float arm = std::exp(-across * across / 0.004f) * (1 - Smoothstep(0.75f, 0.95f, along));
        // Two little branches on each arm.
        for (float at : {0.45f, 0.7f}) {
            // A branch is a line of slope 1.7 starting at this point, about 60 degrees off the
            // arm, cut after 0.18. Overlaps take the larger value, so crossings do not grow
            // brighter.
            float bx = along - at, by = across;
            float branch =
                std::exp(-std::pow(by - bx * 1.7f, 2.0f) / 0.003f) * (bx > 0 && bx < 0.18f ? 1.0f : 0.0f);
            arm = std::max(arm, branch);
        }
        best = std::max(best, arm);
    }
    return best + 0.5f * std::exp(-r * r * 40);
}

// Full at radius 0.72, down to 0.37 at 0.83.
float Ring(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    return std::exp(-std::pow((r - 0.72f) / 0.11f, 2.0f));
}
}  // namespace

const Texture2D* BuiltinTextures::Particle(ParticleShape shape) {
    static std::array<std::unique_ptr<Texture2D>, 6> made;
    size_t i = static_cast<size_t>(shape);
    // An unknown shape, including a negative value that the cast makes huge, falls back to the
    // first one.
    if (i >= made.size()) i = 0;
    if (!made[i]) {
        // Indexed by the enum's value: the order here must follow ParticleShape, and both arrays
        // must grow together.
        static const std::array<float (*)(float, float), 6> shapes{Dot, Star, Spark, Smoke, Flake, Ring};
        made[i] = Make(kSize, shapes[i]);
        made[i]->name = "particle";
    }
    return made[i].get();
}

const Texture2D* BuiltinTextures::ShadowDisc() {
    static std::unique_ptr<Texture2D> disc = [] {
        auto t = Make(128, [](float x, float y) {
            float r = std::sqrt(x * x + y * y);
            // The base stays within 0..1, as pow needs for a fractional exponent; halfway out the
            // alpha is about 0.33.
            return std::pow(1 - Smoothstep(0.0f, 1.0f, r), 1.6f);
        });
        t->name = "shadow disc";
        return t;
    }();
    return disc.get();
}

// No pixel is set here: the colour is what the Texture2D constructor leaves.
const Texture2D* BuiltinTextures::White() {
    static std::unique_ptr<Texture2D> white = [] {
        auto t = std::make_unique<Texture2D>(4, 4);
        t->name = "white";
        t->mipmaps = false;
        return t;
    }();
    return white.get();
}
