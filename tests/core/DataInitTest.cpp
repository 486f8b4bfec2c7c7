/*
 * Runs the game's start-up against a real save folder and checks what ends up on disk and in the
 * global state. A launch resets the runtime, registers the scenes, runs InitGame and plays the
 * lobby for 120 frames. Calling it twice on one data folder stands for closing and reopening the
 * program, so the second run can learn about the first through GameData.txt. Other cases write a
 * damaged or partial save by hand before launching, and read the captured log to see which
 * recovery path was taken. The last case checks the screen scaling arithmetic by itself, without a
 * scene.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Scenes.h"
#include "content/Startup.h"
#include "core/GlobalVariable.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DurableFile.h"
#include "engine/runtime/Runtime.h"
#include "save/GameData.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"
#include "startup/DataInit.h"
#include "tests/support/SceneFixture.h"

namespace {
class DataInitTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The listener captures this, so it has to be removed before the fixture object goes away.
        listener_ = Debug::AddListener(
            [this](const std::string& m, const std::string&, LogType) { log.push_back(m); });
    }
    void TearDown() override {
        Debug::RemoveListener(listener_);
        SceneFixture::TearDown();
    }

    // One launch of the program on the data folder: start values, then the lobby for 120 frames.
    void Launch() {
        // The scenes are registered again after the reset and before Load(0), which looks up the
        // lobby by its build index.
        Runtime::Reset();
        RegisterGameScenes();
        InitGame();
        Load(0);
        Step(120);
    }

    // Returns the raw bytes of the save, read in binary so that line ends compare exactly. A file
    // that does not exist yields an empty string.
    std::string SaveFile() const {
        std::ifstream in(dataDir() + "/GameData.txt", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces the whole save without going through GameDataManger. The temporary stream closes at
    // the end of the statement, so the text is in the file before a following Launch reads it.
    void WriteSaveFile(const std::string& text) const {
        std::ofstream(dataDir() + "/GameData.txt", std::ios::binary) << text;
    }
    // Matches a part of a message, whatever its log type, among all those gathered since the log
    // was last cleared.
    bool Logged(const std::string& part) const {
        for (const auto& m : log)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log;

private:
    int listener_ = 0;
};

// The exact file expected after a first launch, record by record: type, key and value parted by
// _|_, then a line with the separator alone. Order matters, because the test compares the whole
// text. There is no FIRST_RUN record here yet; it is expected once later changes have been saved.
const char* const kFirstRunFile =
    "BattlePass _|_ BATTLEPASS _|_ {\"passStatus\":false,\"passLevel\":1,\"passExp\":0}\n_|_\n"
    "Player _|_ PLAYER _|_ {\"playerName\":\"Player\",\"playerFBId\":\"\",\"playerIcon\":null,\"playerLv\":1,"
    "\"playerExp\":0,\"playerJewel\":0,\"playerCoins\":0,\"playerBallIndex\":0,\"playerLaneIndex\":0,"
    "\"playerPinIndex\":0,\"playerFacebookStatus\":0,\"playerChampionshipLevel\":1}\n_|_\n"
    "BallModel _|_ BALL0 _|_ {\"status\":1}\n_|_\n"
    "PinModel _|_ PIN0 _|_ {\"status\":1}\n_|_\n"
    "LaneModel _|_ LANE0 _|_ {\"status\":1}\n_|_\n"
    "Boolean _|_ MUSIC _|_ True\n_|_\n"
    "Boolean _|_ SOUND _|_ True\n_|_\n"
    "Boolean _|_ ADSTATUS _|_ True\n_|_\n";
}  // namespace

TEST_F(DataInitTest, FirstLaunchWritesTheFirstRunStateAndTheSecondKeepsIt) {
    // In one save: each save replaces the file durably, which a start-up need not wait for eight times.
    int saves = 0;
    // Counts how often the save file is created anew. Returning 0 lets each step go ahead, so the
    // hook observes without causing a failure.
    DurableFile::SetFaultHook([&](DurableFile::Step step, const std::string& path) {
        if (step == DurableFile::Step::Create && path.ends_with("/GameData.txt")) ++saves;
        return 0;
    });
    Launch();
    // The hook refers to the local counter, so it is taken out as soon as the launch is over;
    // later saves are not counted.
    DurableFile::SetFaultHook({});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(SaveFile(), kFirstRunFile);
    // A reference to the global pointer itself, not a copy: after the second launch it would name
    // the newly loaded profile, just as q does below.
    const auto& p = GlobalVariable::currentPlayer;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->playerName, "Player");
    EXPECT_EQ(std::tie(p->playerLv, p->playerCoins, p->playerJewel, p->playerChampionshipLevel),
              std::make_tuple(1, 0, 0, 1));
    EXPECT_EQ(GlobalVariable::Ball_Reward.size(), 20u);
    EXPECT_EQ(GlobalVariable::Pin_Reward[1], "6");
    EXPECT_EQ(GlobalVariable::Lane_Reward[19], "556");
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_EQ(Application::sleepTimeout, Application::kNeverSleep);
    EXPECT_EQ(ProductConfig::balls.size(), 20u);

    // Play on: a game's coins, a Facebook login, settings, a check-in and a battle-pass claim.
    p->playerCoins = 500;
    // Each change is made in the global state first and then stored by its own setter, which is
    // the order the setters rely on to find the new value.
    p->playerFBId = "1002";
    p->playerName = "Ann";
    p->playerFacebookStatus = 1;
    p->playerIcon = std::make_shared<Texture2D>(4, 4);
    GameDataManger::SetPlayerInfo();
    GlobalVariable::musicStatus = false;
    GameDataManger::SetMusicStatus();
    GlobalVariable::currentLoginDays = 3;
    GameDataManger::SetCheckInDay();
    GlobalVariable::currentBattlePass->passStatus = true;
    GlobalVariable::currentBattlePass->passLevel = 2;
    GameDataManger::SetBattlePass();
    GlobalVariable::battlePassRewardList->Add("2", BattlePassReward(2, 1));
    GameDataManger::SetBattlePassStatus(GlobalVariable::battlePassRewardList);
    GameDataManger::SetBallStatus(4, std::make_shared<BallModel>(1));
    // No setter follows this one, so the flag lives in memory alone and must be back to false
    // after the next launch.
    GlobalVariable::isFreeReward = true;
    const std::string saved = SaveFile();

    // The globals still hold the values set above, so the launch has to put them back to their
    // start values and then read the save for the checks below to mean anything.
    Launch();
    EXPECT_EQ(SaveFile(), saved);  // nothing was reset or rewritten
    EXPECT_NE(saved.find("Boolean _|_ FIRST_RUN _|_ False\n_|_\n"), std::string::npos);
    const auto& q = GlobalVariable::currentPlayer;
    ASSERT_TRUE(q);
    EXPECT_EQ(std::tie(q->playerName, q->playerFBId, q->playerCoins, q->playerFacebookStatus),
              std::make_tuple(std::string("Ann"), std::string("1002"), 500, 1));
    EXPECT_EQ(q->playerIcon, nullptr);  // the picture is downloaded again
    EXPECT_FALSE(GlobalVariable::musicStatus);
    EXPECT_TRUE(GlobalVariable::soundStatus);
    EXPECT_EQ(GlobalVariable::currentLoginDays, 3);
    EXPECT_EQ(GlobalVariable::currentBattlePass->passLevel, 2);
    EXPECT_TRUE(GlobalVariable::currentBattlePass->passStatus);
    ASSERT_TRUE(GlobalVariable::battlePassRewardList->TryGetValue("2"));
    EXPECT_EQ(GlobalVariable::battlePassRewardList->TryGetValue("2")->rewardStatus, 1);
    EXPECT_EQ(GameDataManger::GetBallStatus(4)->status, 1);
    EXPECT_FALSE(GlobalVariable::isFreeReward);
}

// Two ways to lose a profile: no Player record at all, and a record whose JSON breaks off after
// the playerLv key. Both must give a level 1 profile and ball 0, while the check-in count of 2
// stays.
TEST_F(DataInitTest, ASaveThatLostItsProfileStartsANewOne) {
    const std::string rest = "Boolean _|_ FIRST_RUN _|_ False\n_|_\nInt32 _|_ CHECKIN _|_ 2\n_|_\n";
    for (const std::string& profile :
         {std::string(), std::string("Player _|_ PLAYER _|_ {\"playerLv\":\n_|_\n")}) {
        // Without this the second pass could be satisfied by the message logged in the first.
        log.clear();
        // Done in each pass, since the previous launch has saved and may have left a backup.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dataDir() + "/GameData.txt.bak");  // no backup to take it from
        WriteSaveFile(profile + rest);
        Launch();
        ASSERT_TRUE(GlobalVariable::currentPlayer);
        EXPECT_EQ(GlobalVariable::currentPlayer->playerLv, 1);
        EXPECT_EQ(GlobalVariable::currentLoginDays, 2);  // the rest of the save is kept
        EXPECT_TRUE(Logged("starting again with a new profile"));
        EXPECT_NE(SaveFile().find("\"playerName\":\"Player\""), std::string::npos);
        EXPECT_EQ(GameDataManger::GetBallStatus(0)->status, 1);
    }
}

// Only the flag is lost: the profile and the rest of the save are kept, never started over.
TEST_F(DataInitTest, AReadableProfileWithoutTheFirstRunFlagIsKept) {
    // The record names just three of the profile's fields, so loading must also cope with the
    // others being absent.
    WriteSaveFile(
        "Player _|_ PLAYER _|_ {\"playerName\":\"Ann\",\"playerLv\":4,\"playerCoins\":1200}\n_|_\n"
        "Int32 _|_ CHECKIN _|_ 2\n_|_\nBoolean _|_ MUSIC _|_ False\n_|_\n");
    Launch();
    ASSERT_TRUE(GlobalVariable::currentPlayer);
    EXPECT_EQ(std::tie(GlobalVariable::currentPlayer->playerName, GlobalVariable::currentPlayer->playerCoins),
              std::make_tuple(std::string("Ann"), 1200));
    EXPECT_EQ(GlobalVariable::currentLoginDays, 2);
    EXPECT_FALSE(GlobalVariable::musicStatus);
    EXPECT_TRUE(Logged("the profile is kept"));
}

TEST(DataInit, ScreenScaleAgainstThePortraitReference) {
    struct Case {
        int width, height;
        float scaleX, scaleY;
        int weight;
    };
    const Case cases[] = {
        {1080, 1920, 1, 1, 1},                            // ratio 0.5625
        {1000, 2000, 1000 / 1080.0f, 2000 / 1920.0f, 0},  // exactly 0.5
        {1200, 2400, 1200 / 1080.0f, 1.25f, 0},           // exactly 0.5
        {1080, 2400, 1, 1.25f, 0},                        // 0.45
        {1001, 2000, 1001 / 1080.0f, 2000 / 1920.0f, 1},  // just over 0.5
        {1920, 1080, 1920 / 1080.0f, 0.5625f, 1},         // landscape
        {540, 960, 0.5f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        DataInit::ScreenScale(c.width, c.height);
        EXPECT_FLOAT_EQ(GlobalVariable::scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(GlobalVariable::scaleY, c.scaleY);
        EXPECT_EQ(GlobalVariable::scaleWidthOrHeight, c.weight);
    }
}
