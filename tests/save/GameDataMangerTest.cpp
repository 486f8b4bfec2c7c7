/*
 * Tests the layer that moves the player's state between GlobalVariable and the GameData store.
 * Some setters take their value as an argument, while others read it from GlobalVariable, so the
 * tests fill the global before the call. Restart then stands for a new start of the program, after
 * which the getters can answer only from the save file. The remaining tests cover the defaults,
 * which objects are shared with the store, and records that do not exist.
 */
#include <ctime>

#include "save/GameDataManger.h"
#include "tests/save/SaveFixture.h"

namespace {
class GameDataMangerTest : public SaveFixture {};
}  // namespace

// Each setter reaches the file at once: a restart straight after the last setter, with no save of
// its own, gives back everything.
TEST_F(GameDataMangerTest, EverySetterSavesAndComesBack) {
    // The nine numbers all differ, so two fields swapped on the way to the file or back would
    // show.
    GlobalVariable::currentPlayer = std::make_shared<Player>("Ann", "1234", std::make_shared<Texture2D>(2, 2),
                                                             7, 3400, 55, 12345, 3, 9, 2, 1, 4);
    GameDataManger::SetPlayerInfo();
    GlobalVariable::currentBattlePass = std::make_shared<BattlePass>(true, 42, 17);
    GameDataManger::SetBattlePass();
    auto rewards = std::make_shared<BattlePassRewardList>();
    rewards->Add("41", BattlePassReward(41, 2));
    rewards->Add("42", BattlePassReward(42, 1));
    GameDataManger::SetBattlePassStatus(rewards);
    GameDataManger::SetBallStatus(19, std::make_shared<BallModel>(1));
    GameDataManger::SetPinStatus(2, std::make_shared<PinModel>(1));
    GameDataManger::SetLaneStatus(12, std::make_shared<LaneModel>(1));
    // SetCheckInDay stores this number, which comes back as 5 below. SetLoginDays stores today's
    // day of the year instead.
    GlobalVariable::currentLoginDays = 5;
    GameDataManger::SetCheckInDay();
    GameDataManger::SetLoginDays();
    // The three switches default to true, so false is the value that shows they were really saved.
    GlobalVariable::musicStatus = false;
    GameDataManger::SetMusicStatus();
    GlobalVariable::soundStatus = false;
    GameDataManger::SetSoundStatus();
    GlobalVariable::adStatus = false;
    GameDataManger::SetADStatus();
    GameDataManger::SetBuyPrice(5.98f);

    Restart();
    auto p = GameDataManger::GetPlayerInfo();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->playerName, "Ann");
    EXPECT_EQ(p->playerFBId, "1234");
    // The player was given a picture, but the profile is saved without it.
    EXPECT_EQ(p->playerIcon, nullptr);
    EXPECT_EQ(
        std::tie(p->playerLv, p->playerExp, p->playerJewel, p->playerCoins, p->playerBallIndex,
                 p->playerLaneIndex, p->playerPinIndex, p->playerFacebookStatus, p->playerChampionshipLevel),
        std::make_tuple(7, 3400, 55, 12345, 3, 9, 2, 1, 4));
    auto pass = GameDataManger::GetBattlePass();
    EXPECT_EQ(std::tie(pass->passStatus, pass->passLevel, pass->passExp), std::make_tuple(true, 42, 17));
    auto claims = GameDataManger::GetBattlePassStatus();
    // Stops here on a wrong count, before the entries looked up below are dereferenced.
    ASSERT_EQ(claims->Count(), 2u);
    EXPECT_EQ(claims->TryGetValue("41")->rewardStatus, 2);
    EXPECT_EQ(claims->TryGetValue("42")->rewardIndex, 42);
    EXPECT_EQ(GameDataManger::GetBallStatus(19)->status, 1);
    EXPECT_EQ(GameDataManger::GetPinStatus(2)->status, 1);
    EXPECT_EQ(GameDataManger::GetLaneStatus(12)->status, 1);
    EXPECT_EQ(GameDataManger::GetCheckInDay(), 5);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday counts from 0 and the stored day from 1, so 1 January gives 1.
    EXPECT_EQ(GameDataManger::GetLoginDays(), local.tm_yday + 1);
    EXPECT_FALSE(GameDataManger::GetMusicStatus());
    EXPECT_FALSE(GameDataManger::GetSoundStatus());
    EXPECT_FALSE(GameDataManger::GetADStatus());
    // An exact comparison: the price must survive being written as text without losing a bit.
    EXPECT_EQ(GameDataManger::GetBuyPrice(), 5.98f);
}

TEST_F(GameDataMangerTest, GettersGiveTheirDefaultsWithoutCreatingKeys) {
    EXPECT_EQ(GameDataManger::GetBallStatus(7)->status, 0);
    EXPECT_EQ(GameDataManger::GetPinStatus(7)->status, 0);
    EXPECT_EQ(GameDataManger::GetLaneStatus(7)->status, 0);
    // Asking for a missing record returns a fresh default but must not add it to the store, or it
    // would end up in the next save.
    EXPECT_FALSE(GameData::HasKey("BALL7"));
    auto pass = GameDataManger::GetBattlePass();
    // A player without a battle pass starts at level 1, not 0.
    EXPECT_EQ(std::tie(pass->passStatus, pass->passLevel, pass->passExp), std::make_tuple(false, 1, 0));
    EXPECT_EQ(GameDataManger::GetPlayerInfo(), nullptr);  // the current player, unset before start-up
    // Without a saved list the getter hands out the global one, the same object and not a copy.
    EXPECT_EQ(GameDataManger::GetBattlePassStatus(), GlobalVariable::battlePassRewardList);
    EXPECT_EQ(GameDataManger::GetCheckInDay(), 0);
    EXPECT_EQ(GameDataManger::GetLoginDays(), 0);
    EXPECT_TRUE(GameDataManger::GetMusicStatus());
    EXPECT_TRUE(GameDataManger::GetSoundStatus());
    EXPECT_TRUE(GameDataManger::GetADStatus());
    EXPECT_EQ(GameDataManger::GetBuyPrice(), 0.0f);
    // After all these reads the store must still have nothing to save.
    EXPECT_FALSE(GameData::hasChanged());
}

// Getters hand out the stored object and setters store the one they are given; the profile alone
// is stored as a copy, so its picture never reaches the store.
TEST_F(GameDataMangerTest, RecordsAreSharedNotCopied) {
    auto ball = std::make_shared<BallModel>(0);
    GameDataManger::SetBallStatus(3, ball);
    EXPECT_EQ(GameDataManger::GetBallStatus(3), ball);
    ball->status = 1;
    // The object handed in is the one the store already holds, changed in place. The setter must
    // save it all the same, so it cannot skip the work because the pointer is unchanged.
    GameDataManger::SetBallStatus(3, GameDataManger::GetBallStatus(3));
    Restart();
    EXPECT_EQ(GameDataManger::GetBallStatus(3)->status, 1);

    GlobalVariable::currentPlayer = std::make_shared<Player>();
    GlobalVariable::currentPlayer->playerIcon = std::make_shared<Texture2D>(1, 1);
    GameDataManger::SetPlayerInfo();
    auto stored = GameDataManger::GetPlayerInfo();
    // The stored profile is a separate object, which is how its picture can be empty while the
    // current player keeps one.
    EXPECT_NE(stored, GlobalVariable::currentPlayer);
    EXPECT_EQ(stored->playerIcon, nullptr);
    EXPECT_EQ(GameDataManger::GetPlayerInfo(), stored);
}

// Nothing has set a current player or a battle pass here. The setters must then leave the store
// alone, without a key for an empty record and without creating the file.
TEST_F(GameDataMangerTest, MissingRecordsAreNotSaved) {
    GameDataManger::SetPlayerInfo();
    GameDataManger::SetBattlePass();
    EXPECT_FALSE(GameData::HasKey("PLAYER"));
    EXPECT_FALSE(GameData::HasKey("BATTLEPASS"));
    EXPECT_FALSE(std::filesystem::exists(path()));
}
