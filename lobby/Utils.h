#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Class-level helpers of the economy: the level threshold, the number and time texts, the
// game-over advert rule and the trial availability tests.
class Utils {
public:
    Utils() = delete;

    // The total experience at which `level` rises to the next: 30, plus 30 x 1.2^k for k from
    // level - 1 down to 1, each rounded half to even, in single precision. 30 for level 1 or less.
    // Saturates at the largest 32-bit value for levels no player reaches.
    static int32_t GetNextLevelExp(int32_t level);

    // Below 10000 the number; otherwise thousands with "K" (12345 gives "12K").
    static std::string MoneyFormat(int64_t money);
    // "mm:ss", minutes not limited to two digits (65.5 gives "01:05").
    static std::string GetFormatTime(float playingTime);

    // A float as a decimal text of up to seven significant digits, no trailing zeros (0.99, 2).
    static std::string DecimalText(float value);

    // The game-over advert rule: a chance of GlobalVariable::gameOverAd out of 101 shows a video
    // (half of the time, when one is ready) or the game-page interstitial and resets the chance to
    // 20; otherwise the chance rises by 10.
    static void ShowAd();

    // True while some ball (pin set, lane) of the catalogue is still locked, check-in items included.
    static bool GetTrialBallStatus();
    static bool GetTrialPinStatus();
    static bool GetTrialLaneStatus();

    // The same elements in random order, drawn by a generator seeded with the clock's milliseconds.
    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>& inputList) {
        std::vector<T> work = inputList;
        std::vector<T> result;
        result.reserve(work.size());
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::mt19937 random(
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
        while (!work.empty()) {
            std::uniform_int_distribution<size_t> pick(0, work.size() - 1);
            const size_t at = pick(random);
            result.push_back(work[at]);
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return result;
    }

    // a + b and a - b for balances, held at the ends of the 32-bit range instead of wrapping.
    static int32_t SaturatedAdd(int32_t a, int64_t b);
};
