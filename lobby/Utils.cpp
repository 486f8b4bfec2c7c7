/*
 * Stateless helpers for the economy and its texts; only the advert rule keeps something between
 * calls, its chance in GlobalVariable. The trial tests go through the catalogue and the saved
 * status of its items.
 */
#include "lobby/Utils.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "host/FunctionInterface.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

namespace {
constexpr int32_t kFirstLevelExp = 30;
constexpr float kLevelGrowth = 1.2f;
constexpr int kAdChances = 101;  // r is drawn from 0 to 100
constexpr int kResetAdChance = 20;
constexpr int kAdChanceStep = 10;
constexpr int64_t kPlainUpTo = 10000;

template <class Status>
bool AnyLocked(size_t count, Status status) {
    for (size_t i = 0; i < count; ++i) {
        auto model = status(static_cast<int>(i));
        // An item without a saved record counts as locked.
        if (!model || model->status == 0) return true;
    }
    return false;
}
}  // namespace

int32_t Utils::GetNextLevelExp(int32_t level) {
    int64_t exp = kFirstLevelExp;
    // The largest step comes first, so a huge level leaves on the first pass instead of looping
    // through all its levels. For level 3 the sum is 30 + 43 (from 43.2) + 36 = 109.
    for (int32_t k = level - 1; k >= 1; --k) {
        const float step = static_cast<float>(kFirstLevelExp) * std::pow(kLevelGrowth, static_cast<float>(k));
        // Past about level 100 the threshold leaves the 32-bit range (and the float becomes infinite).
        if (!std::isfinite(step) || step >= static_cast<float>(std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::max();
        exp += static_cast<int64_t>(std::nearbyint(step));  // the default rounding: half to even
        if (exp >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(exp);
}

std::string Utils::MoneyFormat(int64_t money) {
    if (money < kPlainUpTo) return std::to_string(money);
    // The division cuts off rather than rounds, so 12999 gives "12K". Negative amounts are below
    // the limit and are printed in full.
    return std::to_string(money / 1000) + "K";
}

std::string Utils::GetFormatTime(float playingTime) {
    const double t = std::isfinite(playingTime) ? playingTime : 0.0;
    const long long m = static_cast<long long>(std::floor(t / 60.0));
    const long long s = static_cast<long long>(std::floor(t - 60.0 * static_cast<double>(m)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
    return text;
}

std::string Utils::DecimalText(float value) {
    char text[32];
    // Seven digits hide the binary error of a float such as 0.99. From 10000000 on, this format
    // switches to an exponent, as in "1e+07".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void Utils::ShowAd() {
    const int r = Random::Range(0, kAdChances);
    // At a chance of 20 the draws 0 to 19 show an advert. Each miss adds 10, and from 101 on an
    // advert is certain.
    if (r < GlobalVariable::gameOverAd) {
        if (FunctionInterface::GetVideoAdStatus() && Random::Range(0, 100) < 50) {
            // Cleared so that this video is not taken for one that earns a reward.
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

bool Utils::GetTrialBallStatus() {
    return AnyLocked(ProductConfig::balls.size(), GameDataManger::GetBallStatus);
}
bool Utils::GetTrialPinStatus() {
    return AnyLocked(ProductConfig::pins.size(), GameDataManger::GetPinStatus);
}
bool Utils::GetTrialLaneStatus() {
    return AnyLocked(ProductConfig::lanes.size(), GameDataManger::GetLaneStatus);
}

int32_t Utils::SaturatedAdd(int32_t a, int64_t b) {
    // The sum is made in 64 bits so that it can be compared before narrowing: 2147483000 + 1000
    // gives 2147483647. A negative b subtracts, and the result may go below zero.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
