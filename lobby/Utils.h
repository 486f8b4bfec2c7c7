#pragma once
#include <cstdint>

// Class-level helpers of the economy: the level threshold and the game-over advert rule.
class Utils {
public:
    Utils() = delete;

    // The total experience at which `level` rises to the next: 30, plus 30 x 1.2^k for k from
    // level - 1 down to 1, each rounded half to even, in single precision. 30 for level 1 or less.
    static int32_t GetNextLevelExp(int32_t level);

    // The game-over advert rule: a chance of GlobalVariable::gameOverAd out of 101 shows a video
    // (half of the time, when one is ready) or the game-page interstitial and resets the chance to
    // 20; otherwise the chance rises by 10.
    static void ShowAd();
};
