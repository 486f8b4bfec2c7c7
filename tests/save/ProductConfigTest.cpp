/*
 * Checks the item, login, scene, gem and coin lists that ProductConfig::LoadCatalogue leaves
 * behind, first for the shipped catalogue and then for damaged ones. Both tests rely on
 * ExpectCatalogue, which hands balls, pins and lanes to one template and checks the other lists
 * itself, so a fallback has to meet the same rules as the shipped data. The lists are static state
 * that outlives a test, which is why TearDown loads the shipped catalogue again. Damaged text goes
 * through a file in the fixture's temporary folder, and messages arrive in the fixture's log.
 */
#include <set>

#include "save/ProductConfig.h"
#include "tests/save/SaveFixture.h"

namespace {
class ProductConfigTest : public SaveFixture {
protected:
    // Later tests see the shipped catalogue again.
    void TearDown() override {
        ProductConfig::LoadCatalogue(ProductConfig::CataloguePath());
        SaveFixture::TearDown();
    }

    std::string WriteCatalogue(const std::string& text) {
        std::string p = folder + "/catalogue.json";
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

// Cuts a level string at each bar. An empty string gives no parts and a bar at the very end adds
// no empty part, so "0|3|" yields two, while "0||3" yields three with an empty middle one.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, '|');) out.push_back(part);
    return out;
}

// What the rest of the game relies on, for the lists of one kind of item.
template <class T>
void ExpectItems(const std::vector<T>& items, const std::string& needLevels, int checkInIndex,
                 std::string T::*name) {
    ASSERT_EQ(items.size(), 20u);
    const auto levels = Split(needLevels);
    // A failed ASSERT leaves this function, so the loop below can use one index for both lists.
    ASSERT_EQ(levels.size(), 20u);
    std::set<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const T& item = items[i];
        EXPECT_FALSE((item.*name).empty());
        names.insert(item.*name);
        EXPECT_GE(item.coinsBuff, 0.0f);
        EXPECT_LT(item.coinsBuff, 1.0f);
        // The index is compared as an int, so the -1 passed for lanes matches no item and every
        // lane must have some other unlock type.
        const bool checkIn = static_cast<int>(i) == checkInIndex;
        EXPECT_EQ(item.unlockType == UnlockType::CHECKIN, checkIn);
        if (i == 0) {
            EXPECT_EQ(item.coinsBuff, 0.0f);  // the starting item gives no bonus
            EXPECT_EQ(item.unlockPrice, 0);
        } else {
            EXPECT_GT(item.unlockPrice, 0);  // also what an owned battle-pass reward pays out
            EXPECT_GT(item.coinsBuff, 0.0f);
        }
        // Only the starting item and the check-in item are never battle-pass rewards.
        EXPECT_EQ(levels[i] == "0", i == 0 || checkIn);
    }
    // The set drops repeats: two items sharing a name would leave 19 names for 20 items.
    EXPECT_EQ(names.size(), items.size());
}

void ExpectCatalogue() {
    ExpectItems(ProductConfig::balls, GlobalVariable::BALL_NEED_LEVEL, 4,
                &ProductConfig::BallProperty::ballName);
    ExpectItems(ProductConfig::pins, GlobalVariable::PIN_NEED_LEVEL, 2, &ProductConfig::PinProperty::pinName);
    ExpectItems(ProductConfig::lanes, GlobalVariable::LANE_NEED_LEVEL, -1,
                &ProductConfig::LaneProperty::laneName);
    EXPECT_TRUE(ProductConfig::balls[0].effectName.empty());

    ASSERT_EQ(ProductConfig::logins.size(), 7u);
    int ballDays = 0, pinDays = 0;
    for (const auto& day : ProductConfig::logins) {
        // A money day must pay something and must not be marked as a check-in item; any other day
        // must be marked so.
        if (day.reward == RewardType::MONEY) {
            EXPECT_NE(day.rewardType, UnlockType::CHECKIN);
            EXPECT_GT(day.rewardNum, 0);
        } else {
            EXPECT_EQ(day.rewardType, UnlockType::CHECKIN);
            ballDays += day.reward == RewardType::BALL;
            pinDays += day.reward == RewardType::PIN;
            EXPECT_NE(day.reward, RewardType::LANE);  // the check-in grants only ball 4 and pin set 2
        }
    }
    EXPECT_EQ(ballDays, 1);
    EXPECT_EQ(pinDays, 1);

    ASSERT_EQ(ProductConfig::scenes.size(), 3u);
    for (const auto& s : ProductConfig::scenes) {
        EXPECT_FALSE(s.sceneName.empty());
        EXPECT_GT(s.entryFee, 0);
        EXPECT_GT(s.prizeNum, s.entryFee);
    }
    ASSERT_FALSE(ProductConfig::gems.empty());
    std::set<std::string> ids;
    for (const auto& g : ProductConfig::gems) {
        ids.insert(g.gemsId);
        EXPECT_GT(g.gemsNum, 0);
        EXPECT_GT(g.gemsPrice, 0.0f);
    }
    EXPECT_EQ(ids.size(), ProductConfig::gems.size());
    ASSERT_FALSE(ProductConfig::coins.empty());
    for (const auto& c : ProductConfig::coins) {
        EXPECT_GT(c.coinsNum, 0);
        EXPECT_GT(c.gemPrice, 0);
    }
}
}  // namespace

TEST_F(ProductConfigTest, ShippedCatalogueMeetsEveryExpectation) {
    ASSERT_TRUE(ProductConfig::LoadCatalogue(ProductConfig::CataloguePath()));
    EXPECT_TRUE(log.empty());
    ExpectCatalogue();
    // The balls the trial offer favours carry an effect.
    EXPECT_FALSE(ProductConfig::balls[15].effectName.empty());
    EXPECT_FALSE(ProductConfig::balls[19].effectName.empty());
}

TEST_F(ProductConfigTest, ABadCatalogueFallsBackListByList) {
    // Three scenes that satisfy ExpectCatalogue, each prize being above its fee. Most rows place
    // them beside a broken list to show that one bad list does not take the others with it.
    const std::string goodScenes =
        R"("scenes":[{"sceneName":"A","prizeNum":20,"entryFee":10},{"sceneName":"B","prizeNum":40,"entryFee":20},)"
        R"({"sceneName":"C","prizeNum":80,"entryFee":40}])";
    // Six filler days put the bad one at index 6 and bring the list to the seven days that are
    // expected, so the complaint is about the name and not the length.
    std::string sixDays;
    for (int i = 0; i < 6; ++i) sixDays += R"({"rewardType":"COINS","reward":"MONEY","rewardNum":100},)";
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Two gem prices probe separate limits: 1e39 is beyond the largest 32-bit float, about 3.4e38,
    // while 2e6 fits a float but exceeds the allowed 1000000.
    const Case cases[] = {
        {"not JSON", "{\"balls\": [", "balls: not a JSON object"},
        {"not an object", "[]", "pins: not a JSON object"},
        {"too few balls", "{\"balls\":[{\"ballName\":\"x\"}]," + goodScenes + "}",
         "balls: 1 entries, expected 20"},
        {"wrong member type", "{\"gems\":[{\"gemsNum\":\"many\"}]," + goodScenes + "}",
         "gems: entry 0: member \"gemsNum\""},
        {"no coin packs", "{\"coins\":[]," + goodScenes + "}", "coins: 0 entries, expected 1 or more"},
        {"negative price", "{\"coins\":[{\"coinsNum\":100,\"gemPrice\":-5}]," + goodScenes + "}",
         "coins: entry 0: member \"gemPrice\" is negative"},
        {"price past the float range", "{\"gems\":[{\"gemsNum\":1,\"gemsPrice\":1e39}]," + goodScenes + "}",
         "gems: entry 0: member \"gemsPrice\" is not a 32-bit number"},
        {"share too large", "{\"gems\":[{\"gemsNum\":1,\"gemsPrice\":2e6}]," + goodScenes + "}",
         "gems: entry 0: member \"gemsPrice\" is not between 0 and 1000000"},
        {"nested 100000 deep", "{\"balls\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
        {"unknown unlock type", "{\"logins\":[" + sixDays + R"({"rewardType":"GOLD"}],)" + goodScenes + "}",
         "logins: entry 6: member \"rewardType\" is not one of the known names: GOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_FALSE(ProductConfig::LoadCatalogue(WriteCatalogue(c.text)));
        EXPECT_TRUE(Logged(c.logged));
        // Runs after every row, so the lists that a text breaks or leaves out must be usable too.
        ExpectCatalogue();
    }
    // A good list in a partly bad file is kept.
    EXPECT_EQ(ProductConfig::scenes[2].sceneName, "C");

    log.clear();
    EXPECT_FALSE(ProductConfig::LoadCatalogue(folder + "/missing.json"));
    EXPECT_TRUE(Logged("cannot read"));
    ExpectCatalogue();
}
