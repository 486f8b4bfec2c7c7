/*
 * Checks the lobby's helper functions, first with tables of inputs and expected results, then by
 * playing out several hundred game-over adverts against a host that records its calls. The table
 * tests need no setup. The advert test works on global state, namely the game variables, the
 * random generator and the installed host, so it sets all three first and removes the host at the
 * end.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "host/FunctionInterface.h"
#include "host/ScriptedHost.h"
#include "lobby/Utils.h"

namespace {
TEST(Utils, LevelThresholds) {
    const std::pair<int, int> table[] = {{0, 30},
                                         {1, 30},
                                         {2, 66},
                                         {3, 109},
                                         {4, 161},
                                         {5, 223},
                                         {6, 298},
                                         {7, 388},
                                         {8, 495},
                                         {9, 624},
                                         {10, 779},
                                         {15, 2161},
                                         {20, 5601},
                                         // past the 32-bit range the threshold stays at its top
                                         {120, INT32_MAX},
                                         {INT32_MAX, INT32_MAX}};
    for (auto [level, exp] : table) EXPECT_EQ(Utils::GetNextLevelExp(level), exp) << level;
}

TEST(Utils, MoneyAndTimeTexts) {
    // Amounts below 10000 are written out; from there on thousands are cut, not rounded, so 12345
    // gives 12K.
    const std::pair<int64_t, const char*> money[] = {
        {0, "0"}, {9999, "9999"}, {10000, "10K"}, {12345, "12K"}, {-5, "-5"}, {2147483647, "2147483K"}};
    for (auto [n, text] : money) EXPECT_EQ(Utils::MoneyFormat(n), text) << n;
    // Part seconds are dropped and minutes do not roll over into hours: 6000 gives 100:00. For -1
    // the minutes round down to -1, leaving 59 seconds.
    const std::pair<float, const char*> times[] = {{0, "00:00"},      {65.5f, "01:05"}, {600, "10:00"},
                                                   {59.99f, "00:59"}, {6000, "100:00"}, {-1, "-1:59"}};
    for (auto [t, text] : times) EXPECT_EQ(Utils::GetFormatTime(t), text) << t;
}

TEST(Utils, LevelThresholdsOfLevelsNoPlayerReachesStopAtTheTopOfTheRange) {
    EXPECT_EQ(Utils::GetNextLevelExp(2147483647), 2147483647);
    // Still rising here, so the ceiling is not yet reached at level 59.
    EXPECT_GT(Utils::GetNextLevelExp(60), Utils::GetNextLevelExp(59));
}

TEST(Utils, TheGameOverAdvertChanceRisesUntilAnAdvertShowsThenStartsAgain) {
    GlobalVariable::ResetToStartValues();
    auto scripted = std::make_unique<ScriptedHost>();
    // Ownership moves to FunctionInterface below; this plain pointer is for reading the calls
    // while the host is installed.
    ScriptedHost* host = scripted.get();
    FunctionInterface::SetHost(std::move(scripted));
    // A fixed seed makes the draws, and so the counts, repeat from run to run.
    Random::InitState(7);
    for (bool videoReady : {false, true}) {
        host->SetResult("videoAdIsReady", videoReady ? "true" : "false");
        int shown = 0;
        for (int game = 0; game < 200; ++game) {
            const int chance = GlobalVariable::gameOverAd;
            // The call list grows over all games; this marks where the calls of the current one
            // start.
            const size_t before = host->calls.size();
            // Set before the call so that a video clearing it can be seen.
            GlobalVariable::isVideoReward = true;
            Utils::ShowAd();
            bool advert = false;
            for (size_t i = before; i < host->calls.size(); ++i) {
                const std::string& m = host->calls[i].method;
                advert |= m == "showInterstitialForGamePage" || m == "showVideo";
                if (m == "showVideo") {
                    EXPECT_TRUE(videoReady);
                    EXPECT_FALSE(GlobalVariable::isVideoReward);  // a plain advert grants nothing
                }
            }
            shown += advert;
            // From 20, two games without an advert give 30 and then 40; an advert puts the chance
            // back to 20.
            EXPECT_EQ(GlobalVariable::gameOverAd, advert ? 20 : chance + 10);
        }
        EXPECT_GT(shown, 20);
    }
    FunctionInterface::SetHost(nullptr);
}
}  // namespace
