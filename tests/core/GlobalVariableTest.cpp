/*
 * Tests the reset of the global state in two ways: members are set to other values and must return
 * to their start values, and the randomly drawn room counts are sampled over many seeds to find
 * their bounds. The members are static and shared by the whole process, so each test ends with
 * them reset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"

TEST(GlobalVariable, ResetGivesEveryChangedMemberItsStartValue) {
    // The values set here differ from the start values, otherwise a member that the reset skips
    // would go unnoticed: gameOverAd goes from 70 to 20, for example.
    GlobalVariable::scaleX = 2;
    GlobalVariable::scaleWidthOrHeight = 0;
    GlobalVariable::currentPlayer = std::make_shared<Player>();
    GlobalVariable::currentBattlePass = std::make_shared<BattlePass>();
    GlobalVariable::battlePassRewardList->Add("1", BattlePassReward(1, 1));
    GlobalVariable::trialInfo = Trial(3, 4, 5);
    GlobalVariable::Ball_Reward = {"0"};
    GlobalVariable::musicStatus = GlobalVariable::soundStatus = GlobalVariable::adStatus = false;
    GlobalVariable::isSpalsh = false;
    GlobalVariable::isGameOver = GlobalVariable::isFreeReward = true;
    GlobalVariable::videoRewardString = "FreeReward";
    GlobalVariable::gameOverAd = 70;
    GlobalVariable::championshipsLevel = 3;
    GlobalVariable::championshipsPlayerList.resize(8);
    GlobalVariable::lanPlayerCurrnetIndex = 2;
    GlobalVariable::downBottleList = {1, 2};

    GlobalVariable::ResetToStartValues();
    EXPECT_EQ(GlobalVariable::scaleX, 0.0f);
    EXPECT_EQ(GlobalVariable::scaleWidthOrHeight, 1);
    EXPECT_EQ(GlobalVariable::currentPlayer, nullptr);
    EXPECT_EQ(GlobalVariable::currentBattlePass, nullptr);
    // The list comes back empty but not null, so callers can add to it straight after a reset.
    ASSERT_NE(GlobalVariable::battlePassRewardList, nullptr);
    EXPECT_EQ(GlobalVariable::battlePassRewardList->Count(), 0u);
    EXPECT_EQ(GlobalVariable::trialInfo.ballTrial + GlobalVariable::trialInfo.pinTrial +
                  GlobalVariable::trialInfo.laneTrial,
              0);
    EXPECT_TRUE(GlobalVariable::Ball_Reward.empty());
    EXPECT_TRUE(GlobalVariable::musicStatus && GlobalVariable::soundStatus && GlobalVariable::adStatus);
    EXPECT_TRUE(GlobalVariable::isSpalsh);
    EXPECT_FALSE(GlobalVariable::isGameOver || GlobalVariable::isFreeReward);
    EXPECT_EQ(GlobalVariable::videoRewardString, "");
    EXPECT_EQ(GlobalVariable::gameOverAd, 20);
    EXPECT_EQ(GlobalVariable::championshipsLevel, 1);
    EXPECT_TRUE(GlobalVariable::championshipsPlayerList.empty());
    EXPECT_EQ(GlobalVariable::lanPlayerCurrnetIndex, 0);
    EXPECT_TRUE(GlobalVariable::downBottleList.empty());
}

// Each venue's online count is uniform over its range: the lower bound comes up, the upper never.
TEST(GlobalVariable, OnlineCountsStayInTheirRanges) {
    const std::array<std::pair<int, int>, 3> ranges{{{300, 500}, {500, 700}, {50, 300}}};
    // The extremes are swapped so that the first sample replaces both.
    std::array<int, 3> lowest{INT32_MAX, INT32_MAX, INT32_MAX}, highest{INT32_MIN, INT32_MIN, INT32_MIN};
    // The widest range has 250 values; the chance that 5000 even draws miss a given one is about
    // e^-20. Fixed seeds also make the result repeatable.
    for (uint64_t seed = 1; seed <= 5000; ++seed) {
        // Seeded before the reset, because the reset is what draws the counts.
        Random::InitState(seed);
        GlobalVariable::ResetToStartValues();
        for (size_t v = 0; v < 3; ++v) {
            lowest[v] = std::min(lowest[v], GlobalVariable::vsRoomPerson[v]);
            highest[v] = std::max(highest[v], GlobalVariable::vsRoomPerson[v]);
        }
    }
    for (size_t v = 0; v < 3; ++v) {
        EXPECT_EQ(lowest[v], ranges[v].first) << v;
        // The upper bound is exclusive: for 300 to 500 the highest count is 499.
        EXPECT_EQ(highest[v], ranges[v].second - 1) << v;
    }
    Random::InitState(1);
    GlobalVariable::ResetToStartValues();
    // A copy, so the next reset can't change it.
    auto first = GlobalVariable::vsRoomPerson;
    Random::InitState(2);
    GlobalVariable::ResetToStartValues();
    EXPECT_NE(GlobalVariable::vsRoomPerson, first);  // another run, other counts
}
