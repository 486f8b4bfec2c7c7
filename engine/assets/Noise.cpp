/*
 * Turns a seed and integer grid coordinates into hash values, and builds smooth noise out of them.
 * Perlin2 and Perlin3 hash the corners of the cell around a point, let each hash pick a gradient,
 * and blend the corner results. Fbm2 and Fbm3 sum several such layers at doubling frequencies.
 * Cellular3 uses the same hash to place one point in each cell and measures distances to them.
 */
#include "engine/assets/Noise.h"

#include <cmath>

namespace {
// The slope and curvature are both zero at 0 and 1, so neighbouring cells meet without a visible
// crease. Fade(0.5) is 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The low three hash bits pick a direction, and its dot product with the offset from the corner is
// returned. It is 0 at the corner itself.
float Grad2(uint32_t h, float x, float y) {
    // Eight directions on the unit circle.
    static const float gx[8] = {1, -1, 0, 0, 0.7071f, -0.7071f, 0.7071f, -0.7071f};
    static const float gy[8] = {0, 0, 1, -1, 0.7071f, 0.7071f, -0.7071f, -0.7071f};
    return gx[h & 7] * x + gy[h & 7] * y;
}

// Perlin's twelve cube-edge directions, four of them repeated to fill sixteen slots.
constexpr float kG3[16][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                              {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1},
                              {1, 1, 0},  {-1, 1, 0},  {0, -1, 1}, {0, -1, -1}};
inline float Grad3(uint32_t h, float x, float y, float z) {
    const float* g = kG3[h & 15];
    return g[0] * x + g[1] * y + g[2] * z;
}
}  // namespace

// Unsigned arithmetic wraps, so negative coordinates are fine. The last shifts and multiplies
// carry high bits down into the low ones that Grad2 and Grad3 pick directions from. Changing any
// constant changes every noise value.
uint32_t Noise::Hash(uint32_t seed, int32_t x, int32_t y, int32_t z) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 17) | (h >> 15);
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is
// 16777215/16777216 and never 1.
float Noise::Rand(uint32_t seed, uint32_t i) {
    return (Hash(seed, static_cast<int32_t>(i), 0x5A17, 0) >> 8) * (1.0f / 16777216.0f);
}

float Noise::Perlin2(float x, float y, uint32_t seed) {
    // A plain cast would round towards zero. For x = -0.3, floor gives cell -1 and tx = 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    float u = Fade(tx), v = Fade(ty);
    float a = Grad2(Hash(seed, ix, iy), tx, ty);
    float b = Grad2(Hash(seed, ix + 1, iy), tx - 1, ty);
    float c = Grad2(Hash(seed, ix, iy + 1), tx, ty - 1);
    float d = Grad2(Hash(seed, ix + 1, iy + 1), tx - 1, ty - 1);
    // Four diagonal gradients aimed at the cell centre give about 0.707 there, and 1.41 stretches
    // that to nearly 1.
    return Lerp(Lerp(a, b, u), Lerp(c, d, u), v) * 1.41f;
}

float Noise::Perlin3(float x, float y, float z, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    float tx = x - fx, ty = y - fy, tz = z - fz;
    float u = Fade(tx), v = Fade(ty), w = Fade(tz);
    // The digits name the corner in x, y, z order: c101 sits at ix + 1, iy, iz + 1.
    float c000 = Grad3(Hash(seed, ix, iy, iz), tx, ty, tz);
    float c100 = Grad3(Hash(seed, ix + 1, iy, iz), tx - 1, ty, tz);
    float c010 = Grad3(Hash(seed, ix, iy + 1, iz), tx, ty - 1, tz);
    float c110 = Grad3(Hash(seed, ix + 1, iy + 1, iz), tx - 1, ty - 1, tz);
    float c001 = Grad3(Hash(seed, ix, iy, iz + 1), tx, ty, tz - 1);
    float c101 = Grad3(Hash(seed, ix + 1, iy, iz + 1), tx - 1, ty, tz - 1);
    float c011 = Grad3(Hash(seed, ix, iy + 1, iz + 1), tx, ty - 1, tz - 1);
    float c111 = Grad3(Hash(seed, ix + 1, iy + 1, iz + 1), tx - 1, ty - 1, tz - 1);
    float x00 = Lerp(c000, c100, u), x10 = Lerp(c010, c110, u);
    float x01 = Lerp(c001, c101, u), x11 = Lerp(c011, c111, u);
    return Lerp(Lerp(x00, x10, v), Lerp(x01, x11, v), w);
}

float Noise::Fbm2(float x, float y, uint32_t seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A separate seed per octave keeps the layers from being scaled copies of one pattern.
        sum += Perlin2(x, y, seed + i * 101u) * amp;
        norm += amp;
        amp *= gain;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Three octaves at gain 0.5 give norm = 1.75. At least one octave is needed, or this divides
    // by zero.
    return sum / norm;
}

float Noise::Fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Perlin3(x, y, z, seed + i * 101u) * amp;
        norm += amp;
        amp *= gain;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
    }
    return sum / norm;
}

Noise::Cell Noise::Cellular3(float x, float y, float z, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
        iz = static_cast<int>(std::floor(z));
    // Squared distances while searching; roots only for the two nearest.
    float d1 = 1e9f, d2 = 1e9f;
    uint32_t id = 0;
    // The nearest point may lie across a cell border, so the neighbouring cells are searched too.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                uint32_t h = Hash(seed, ix + dx, iy + dy, iz + dz);
                // Three separate 10-bit fields of one hash give the point's place within its cell
                // on each axis.
                float px = ix + dx + (h & 1023) * (1.0f / 1023.0f) - x;
                float py = iy + dy + ((h >> 10) & 1023) * (1.0f / 1023.0f) - y;
                float pz = iz + dz + ((h >> 20) & 1023) * (1.0f / 1023.0f) - z;
                float d = px * px + py * py + pz * pz;
                if (d < d1) {
                    // The old nearest must move to second place before d1 is overwritten.
                    d2 = d1;
                    d1 = d;
                    id = h;
                } else if (d < d2) {
                    d2 = d;
                }
            }
    return {std::sqrt(d1), std::sqrt(d2), id};
}
