/*
 * Draws all values from one shared generator, so a replay needs the same seed and the same calls
 * in the same order.
 */
#include "engine/flow/Random.h"

namespace {
uint64_t g_seed = 5489u;
std::mt19937_64& Engine() {
    static std::mt19937_64 e(g_seed);
    return e;
}
}  // namespace

// Restarts the sequence, even when given the same seed again.
void Random::InitState(uint64_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}

uint64_t Random::seed() {
    return g_seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing and leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper bound, hence the -1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Engine());
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

std::mt19937_64& Random::engine() {
    return Engine();
}
