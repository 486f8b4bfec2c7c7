#pragma once
#include <cstdint>
#include <random>

// The one source of randomness for the game: seed it once and a whole game replays the same.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static std::mt19937_64& engine();
};
