#pragma once
#include <cstdint>

// Deterministic hash-based noise for generated art. Every value is a pure function of its
// arguments and a seed, so a picture comes out the same byte for byte whenever it is made, and
// making it draws nothing from the game's random sequence.
class Noise {
public:
    static uint32_t Hash(uint32_t seed, int32_t x, int32_t y = 0, int32_t z = 0);
    // Uniform in [0, 1) for the i-th draw of a seed.
    static float Rand(uint32_t seed, uint32_t i);
    static float Range(uint32_t seed, uint32_t i, float lo, float hi) {
        return lo + (hi - lo) * Rand(seed, i);
    }

    // Gradient noise, roughly in [-1, 1].
    static float Perlin2(float x, float y, uint32_t seed);
    static float Perlin3(float x, float y, float z, uint32_t seed);
    // Sums of octaves, each at twice the frequency and `gain` times the amplitude; normalised to
    // roughly [-1, 1].
    static float Fbm2(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);
    static float Fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain = 0.5f);
    // Distance to the nearest and second nearest feature point of a jittered 3D grid (cell size 1),
    // and a hash of the nearest point's cell.
    struct Cell {
        float f1, f2;
        uint32_t id;
    };
    static Cell Cellular3(float x, float y, float z, uint32_t seed);
};
