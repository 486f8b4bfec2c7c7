#include "lobby/Utils.h"

#include <cmath>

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
    int32_t exp = kFirstLevelExp;
    for (int32_t k = level - 1; k >= 1; --k) {
        const float step = static_cast<float>(kFirstLevelExp) * std::pow(kLevelGrowth, static_cast<float>(k));
        exp += static_cast<int32_t>(std::nearbyint(step));  // the default rounding: half to even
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
