/*
 * Computes easing curves and looks them up by name. Evaluate clamps the time first, so the helper
 * curves can count on 0..1, and then picks the formula by enumerator.
 */
#include "engine/flow/Ease.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Four parabola arcs that meet at height 1. At t = 1/d the first gives 1, and the second gives
// 0.25 + 0.75, so there is no jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    float u = -2 * t + 2;
    // The max keeps a rounding error from putting a negative number under the root.
    return (std::sqrt(std::max(0.0f, 1 - u * u)) + 1) / 2;
}

// A new curve needs an entry here as well as a case in Evaluate, or its name will not be found.
const std::pair<const char*, Ease> kNames[] = {
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},     {"OutQuad", Ease::OutQuad},
    {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic}, {"InOutCirc", Ease::InOutCirc},
    {"OutBounce", Ease::OutBounce},
};
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

bool EaseFromName(const std::string& name, Ease& out) {
    for (auto& [n, e] : kNames)
        if (name == n) {
            // On failure out keeps its old value.
            out = e;
            return true;
        }
    return false;
}
