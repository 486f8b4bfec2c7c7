#include "lobby/Utils.h"

#include <cmath>
#include <limits>

#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "host/FunctionInterface.h"

namespace {
constexpr int32_t kFirstLevelExp = 30;
constexpr float kLevelGrowth = 1.2f;
constexpr int kAdChances = 101;  // r is drawn from 0 to 100
constexpr int kResetAdChance = 20;
constexpr int kAdChanceStep = 10;
}  // namespace

int32_t Utils::GetNextLevelExp(int32_t level) {
    // Past the largest 32-bit value the threshold stays there: a level read from a damaged save
    // (up to 2^31 - 1) ends the sum at its first, largest step instead of running for seconds.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    int32_t exp = kFirstLevelExp;
    for (int32_t k = level - 1; k >= 1; --k) {
        const float step = static_cast<float>(kFirstLevelExp) * std::pow(kLevelGrowth, static_cast<float>(k));
        const float rounded = std::nearbyint(step);  // the default rounding: half to even
        if (!(static_cast<double>(rounded) < static_cast<double>(kMost - exp))) return kMost;
        exp += static_cast<int32_t>(rounded);
    }
    return exp;
}

void Utils::ShowAd() {
    const int r = Random::Range(0, kAdChances);
    if (r < GlobalVariable::gameOverAd) {
        if (FunctionInterface::GetVideoAdStatus() && Random::Range(0, 100) < 50) {
            GlobalVariable::isVideoReward = false;
            FunctionInterface::ShowVideoAD();
        } else {
            FunctionInterface::ShowInterstitialForGamePage();
        }
        GlobalVariable::gameOverAd = kResetAdChance;
    } else {
        GlobalVariable::gameOverAd += kAdChanceStep;
    }
}
