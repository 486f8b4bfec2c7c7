/*
 * Plays the lobby's screens as a player would: it taps objects by their path, lets frames run, and
 * reads texts, visibility, the player and the save file. Tests that need a particular save or date
 * set it up before EnterLobby, and imitate a later visit with Load(0), which starts the lobby
 * again on the same global state and save. Videos and purchases stop at the recording host until
 * the test gives the answer itself.
 */
#include <limits>

#include "core/Battle.h"
#include "core/HttpManage.h"
#include "core/SoundManage.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "lobby/BattlePassDialog.h"
#include "lobby/BattlePassItem.h"
#include "lobby/DataGrid.h"
#include "lobby/EventListener.h"
#include "lobby/TimeManage.h"
#include "lobby/TrialDialog.h"
#include "save/GameData.h"
#include "save/GameKey.h"
#include "save/ProductConfig.h"
#include "tests/lobby/LobbyFixture.h"

namespace {
// Two forms of path are in use: Tap takes the full path from "Canvas/", while At, Shown, TextAt
// and Reacts search below Canvas and take the path without that prefix.
class ScreensTest : public LobbyFixture {
protected:
    // The forced date is static state of Calendar, so it is cleared here; otherwise the next test
    // would start on this test's day.
    void TearDown() override {
        Calendar::SetToday(std::nullopt);
        LobbyFixture::TearDown();
    }
    void Today(int year, int month, int day) { Calendar::SetToday(Calendar::Date{year, month, day}); }
    // Returns the raw text of one saved value, or an empty string when the key is absent. The key
    // stands between two five-character separators, hence the + 10: for CHECKIN the value starts
    // 17 characters after the match. If no closing separator follows, substr runs to the end of
    // the file.
    std::string Saved(const std::string& key) const {
        const std::string file = SaveFile();
        const auto at = file.find(" _|_ " + key + " _|_ ");
        if (at == std::string::npos) return "";
        const auto start = at + key.size() + 10;
        return file.substr(start, file.find("\n_|_\n", start) - start);
    }
    // Without a tab name the shop stays on the page it opens with, which is the balls.
    void OpenShop(const std::string& tab = "") {
        Tap("Canvas/Lobby/Side/Shop");
        if (!tab.empty()) Tap("Canvas/Shop/Tabs/" + tab);
    }
    // Builds the full path that Tap needs, with i counted from 0. Tests that pass it to TextAt or
    // Reacts cut off the seven characters of "Canvas/" with substr(7).
    static std::string Card(const char* page, int i) {
        return std::string("Canvas/Shop/") + page + "/Viewport/Content/Item" + std::to_string(i);
    }
    // Scrolls a shop page so that the card's row is at the top.
    void Reveal(const char* page, int i) {
        auto* view = At(std::string("Shop/") + page)->GetComponent<ScrollRect>();
        // Cards stand two to a row, so the count is rounded up: 9 cards make 5 rows.
        const int rows =
            (At(std::string("Shop/") + page + "/Viewport/Content")->transform()->childCount() + 1) / 2;
        // Position 1 is the top of the list and 0 the bottom. Two rows fit in the view, so the
        // scroll range is rows - 2: with 5 rows, card 4 is in row 2 and gives 1 - 2/3, about 0.33.
        // The page must have more than two rows, or the divisor is zero.
        view->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i / 2) / static_cast<float>(rows - 2));
        Step(2);
    }
    // Takes a Card path and drops its prefix by length, without checking it, so the argument has
    // to begin with "Canvas/".
    bool ShownAt(const std::string& canvasPath) const {
        return Shown(canvasPath.substr(std::string("Canvas/").size()));
    }
};

TEST_F(ScreensTest, TheCheckInPaysTheNextRewardOnceADayAndIsOverAfterSevenDays) {
    Today(2027, 3, 1);
    // Passing false leaves today's check-in due, so the lobby opens the dialog by itself.
    EnterLobby(false);
    ASSERT_TRUE(Shown("Dialogs/CheckInShow"));
    EXPECT_EQ(Seen(Dialog("CheckInShow")), 0);  // it opened before the watch began
    EXPECT_TRUE(Shown("Dialogs/CheckInShow/Day1/Choose"));
    EXPECT_FALSE(Shown("Dialogs/CheckInShow/Day2/Choose"));
    EXPECT_EQ(TextAt("Dialogs/CheckInShow/Day1/Desc"), "+200");
    Tap("Canvas/Dialogs/CheckInShow/checkIn");
    EXPECT_EQ(player().playerCoins, 200);
    EXPECT_EQ(Saved("CHECKIN"), "1");
    // The day of the year is what gets saved: 1 March 2027 is 31 + 28 + 1 = 60.
    EXPECT_EQ(Saved("LOGINDAY"), "60");
    EXPECT_TRUE(Shown("Dialogs/CheckInShow/Day1/Blcok"));
    EXPECT_FALSE(Reacts("Dialogs/CheckInShow/checkIn"));
    // Nothing is tapped here: the dialog closes by itself after a successful check-in.
    StepSeconds(2.3f);
    EXPECT_FALSE(Shown("Dialogs/CheckInShow"));
    StepSeconds(1.0f);  // the battle-pass offer follows while the pass is not active
    EXPECT_EQ(Seen(Dialog("BattlePassPreview")), 1);
    Tap("Canvas/Dialogs/BattlePassPreview/Close");
    StepSeconds(0.3f);

    Load(0);  // the same day: no offer, and the button does not take a second check-in
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown("Dialogs/CheckInShow"));
    Tap("Canvas/Lobby/Side/CheckIn");
    StepSeconds(0.3f);
    EXPECT_FALSE(Reacts("Dialogs/CheckInShow/checkIn"));

    // Days need not follow each other: the n-th check-in pays the n-th reward.
    const struct {
        int month, day;
        // Running totals after the check-in, not the day's own reward. From 200 coins after day 1,
        // day 2 adds 5 gems, day 4 adds 500 coins, day 5 adds 10 gems and day 6 adds 1000 coins.
        // Days 3 and 7 leave both totals alone because they give a pin and a ball.
        int coins, gems;
    } days[] = {{3, 5, 200, 5},  {4, 1, 200, 5},    {4, 2, 700, 5},
                {6, 9, 700, 15}, {6, 10, 1700, 15}, {7, 1, 1700, 15}};
    for (const auto& d : days) {
        SCOPED_TRACE(std::to_string(d.month) + "-" + std::to_string(d.day));
        // The date has to change before the load, because the lobby decides at its start whether
        // to offer the check-in.
        Today(2027, d.month, d.day);
        Load(0);
        StepSeconds(1.5f);
        ASSERT_TRUE(Shown("Dialogs/CheckInShow"));
        Tap("Canvas/Dialogs/CheckInShow/checkIn");
        StepSeconds(0.2f);
        EXPECT_EQ(player().playerCoins, d.coins);
        EXPECT_EQ(player().playerJewel, d.gems);
        Tap("Canvas/Reward/Bg/Close");  // shown only for the item days; harmless otherwise
    }
    EXPECT_EQ(GameDataManger::GetPinStatus(2)->status, 1);   // day 3
    EXPECT_EQ(GameDataManger::GetBallStatus(4)->status, 1);  // day 7
    EXPECT_EQ(Saved("CHECKIN"), "7");
    // A new day, but all seven rewards are taken, so the dialog is not offered. The side button
    // still opens it, with the seven days marked and the check-in button inert.
    Today(2027, 7, 2);
    Load(0);
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown("Dialogs/CheckInShow"));
    Tap("Canvas/Lobby/Side/CheckIn");
    StepSeconds(0.3f);
    for (int day = 1; day <= 7; ++day)
        EXPECT_TRUE(Shown("Dialogs/CheckInShow/Day" + std::to_string(day) + "/Blcok")) << day;
    EXPECT_FALSE(Reacts("Dialogs/CheckInShow/checkIn"));
}

TEST_F(ScreensTest, ACheckInAYearLaterOnTheSameDayOfTheYearIsNotOffered) {
    Today(2027, 3, 1);
    EnterLobby(false);
    Tap("Canvas/Dialogs/CheckInShow/checkIn");
    // 31 + 29 = 60, the same number that 1 March gave in 2027. The saved day carries no year, so
    // the lobby takes the check-in as done today.
    Today(2028, 2, 29);  // day 60 again
    Load(0);
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown("Dialogs/CheckInShow"));
}

TEST_F(ScreensTest, BuyingABallTakesItsCoinsMakesItTheBallInUseAndSavesIt) {
    EnterLobby();
    // One coin short of the price of 800: the purchase must be refused and leave the coins as they
    // are. With exactly 800 it succeeds and leaves 0.
    player().playerCoins = 799;
    OpenShop();
    ASSERT_TRUE(Shown("Shop/BallPage"));
    EXPECT_EQ(TextAt("Shop/BallPage/Viewport/Content/Item1/GetBall/Get/Bg/Text"), "800");
    EXPECT_EQ(TextAt("Shop/BallPage/Viewport/Content/Item0/Num"), "Power 50   Speed 50");
    Tap(Card("BallPage", 1) + "/GetBall/Get");
    EXPECT_EQ(Seen(Said("Lack of coins")), 1);
    EXPECT_EQ(player().playerCoins, 799);
    player().playerCoins = 800;
    Tap(Card("BallPage", 1) + "/GetBall/Get");
    EXPECT_EQ(player().playerCoins, 0);
    EXPECT_EQ(player().playerBallIndex, 1);
    EXPECT_EQ(GameDataManger::GetBallStatus(1)->status, 1);
    // The comma closes the number, so an index such as 10 would not match.
    EXPECT_NE(SaveFile().find("\"playerBallIndex\":1,"), std::string::npos);
    EXPECT_TRUE(ShownAt(Card("BallPage", 1) + "/Choose"));
    EXPECT_FALSE(ShownAt(Card("BallPage", 1) + "/GetBall/Get"));
    EXPECT_FALSE(ShownAt(Card("BallPage", 1) + "/GetBall/Trial"));
    EXPECT_TRUE(ShownAt(Card("BallPage", 0) + "/Use"));  // the old ball waits to be used again
    Tap(Card("BallPage", 0) + "/Use");
    EXPECT_EQ(player().playerBallIndex, 0);

    // Cards further down are scrolled into view before they are tapped. The player holds no gems
    // here, so the gem ball is refused for its price.
    Reveal("BallPage", 8);
    Tap(Card("BallPage", 8) + "/GetBall/Get");  // gems
    EXPECT_EQ(Seen(Said("Lack of gems")), 1);
    Reveal("BallPage", 4);
    Tap(Card("BallPage", 4) + "/GetBall/Get");  // won by check-in only
    EXPECT_EQ(Seen(Said("By check-in get")), 1);
    EXPECT_EQ(TextAt(Card("BallPage", 4).substr(7) + "/GetBall/Get/Bg/Text"),
              "<color=\"#FF8C00\">Check-in</color>");

    Tap("Canvas/Shop/Tabs/Pins");
    // Counted after the first visit and compared again after the second, to show that the page is
    // filled once and not on each opening.
    const int pins = At("Shop/PinPage/Viewport/Content")->transform()->childCount();
    EXPECT_EQ(pins, static_cast<int>(ProductConfig::pins.size()));
    EXPECT_EQ(TextAt("Shop/PinPage/Viewport/Content/Item0/Desc"), "");
    EXPECT_EQ(TextAt("Shop/PinPage/Viewport/Content/Item1/Desc"), "Versus experience +2%");
    Tap("Canvas/Shop/Tabs/Balls");
    Tap("Canvas/Shop/Tabs/Pins");  // a second visit adds nothing
    EXPECT_EQ(At("Shop/PinPage/Viewport/Content")->transform()->childCount(), pins);
}

TEST_F(ScreensTest, ALockedLaneIsTriedForAVideoAndTheOtherLanesWaitTheirTurn) {
    EnterLobby();
    OpenShop("Lanes");
    Tap(Card("LanePage", 2) + "/GetLane/Trial");
    EXPECT_EQ(HostCalls("showVideo"), 1);
    // The lane is noted when the video is asked for, before the host has answered.
    EXPECT_EQ(GlobalVariable::trialInfo.laneTrial, 2);
    // The second argument packs its fields as name=value pairs parted by a line break.
    EXPECT_EQ(host->calls.back().args,
              (std::vector<std::string>{
                  "Trial", "TrialTag=LaneTrial\nTrialName=" + ProductConfig::lanes[2].laneName}));
    host->Answer("VideoRewardResult", "Ok");
    Step(1);
    // After the video, trials are blocked both on the lane being tried and on another locked lane,
    // while buying that other lane stays possible.
    EXPECT_FALSE(Reacts(Card("LanePage", 2).substr(7) + "/GetLane/Trial"));
    EXPECT_FALSE(Reacts(Card("LanePage", 3).substr(7) + "/GetLane/Trial"));
    EXPECT_TRUE(ShownAt(Card("LanePage", 3) + "/GetLane/Get"));
}

TEST_F(ScreensTest, CoinPacksAreBoughtWithGemsAndGemPacksThroughTheHost) {
    EnterLobby();
    // Ten gems are too few for the second pack at 50 and exactly enough for the first, which
    // leaves 0.
    player().playerJewel = 10;
    OpenShop("Coins");
    EXPECT_EQ(TextAt("Shop/CoinPage/CoinItem1/Num"), "x1000");
    Tap("Canvas/Shop/CoinPage/CoinItem2/Get");  // 50 gems
    EXPECT_EQ(Seen(Said("Lack of gems")), 1);
    Tap("Canvas/Shop/CoinPage/CoinItem1/Get");
    EXPECT_EQ(player().playerCoins, 1000);
    EXPECT_EQ(player().playerJewel, 0);
    Tap("Canvas/Shop/Tabs/Gems");
    EXPECT_EQ(TextAt("Shop/GemPage/GemItem1/Get/Bg/Text"), "$ 0.99");
    Tap("Canvas/Shop/GemPage/GemItem1/Get");
    // The label reads "$ 0.99", but the host gets the bare number. The gems arrive with the answer
    // below, not with the tap.
    EXPECT_EQ(host->calls.back().args, (std::vector<std::string>{"pinfall.gems.60", "0.99"}));
    host->Answer("PurchaseSuccess", "pinfall.gems.60");
    Step(1);
    EXPECT_EQ(player().playerJewel, 60);
}

TEST_F(ScreensTest, FreeCoinsComeAfterThreeMinutesForAVideoAndTheWaitStartsAgain) {
    EnterLobby();
    EXPECT_FALSE(Reacts("Lobby/Side/FreeReward"));
    // Entering the lobby has already used a little over 1.5 s of the 180, and the label drops the
    // fraction, so 02:58 shows.
    EXPECT_EQ(TextAt("Lobby/Side/FreeReward/Time"), "02:58");
    // Brings the wait to roughly 178.5 s, just short of the three minutes; the 2 s after that pass
    // the limit.
    StepSeconds(177.0f);
    EXPECT_FALSE(Reacts("Lobby/Side/FreeReward"));
    StepSeconds(2.0f);
    ASSERT_TRUE(Reacts("Lobby/Side/FreeReward"));
    EXPECT_EQ(TextAt("Lobby/Side/FreeReward/Time"), "Free coins");
    Tap("Canvas/Lobby/Side/FreeReward");
    EXPECT_EQ(HostCalls("showVideo"), 1);
    host->Answer("VideoRewardResult", "Ok");
    Step(1);
    EXPECT_EQ(player().playerCoins, 500);
    EXPECT_FALSE(Reacts("Lobby/Side/FreeReward"));
    StepSeconds(0.5f);
    // Half a second into the new wait 179.5 s remain, shown as 02:59.
    EXPECT_EQ(TextAt("Lobby/Side/FreeReward/Time"), "02:59");
}

TEST_F(ScreensTest, TheBattlePassIsBoughtRisesALevelEveryStretchAndPaysWhatIsClaimed) {
    EnterLobby();
    Tap("Canvas/Lobby/Side/BattlePass");
    StepSeconds(0.3f);
    ASSERT_TRUE(Shown("Dialogs/BattlePassPreview"));
    Tap("Canvas/Dialogs/BattlePassPreview/Buy");
    ASSERT_EQ(host->calls.back().method, "pay");
    EXPECT_EQ(host->calls.back().args,
              (std::vector<std::string>{EventListener::BattlePassProductId(), "3.99"}));
    host->Answer("PurchaseSuccess", EventListener::BattlePassProductId());
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown("Dialogs/BattlePass"));
    // The mark on the side button shows that a reward can be claimed. It goes out once level 1 is
    // taken and comes back with level 2.
    EXPECT_TRUE(Shown("Lobby/Side/BattlePass/Tips"));
    // This path finds the first row of the list, which is level 1 while the list is at its top.
    const std::string first = "Dialogs/BattlePass/List/Viewport/Content/Item";
    EXPECT_EQ(TextAt(first + "/Lv/Bg/Text"), "Lv.1");
    EXPECT_EQ(TextAt(first + "/Lv/Text"), "x130");
    EXPECT_EQ(TextAt(first + "/Get/Text"), "Get");
    EXPECT_EQ(TextAt("Dialogs/BattlePass/LevelBadge/Level"), "01");
    Tap("Canvas/" + first + "/Get");
    EXPECT_EQ(player().playerCoins, 130);
    EXPECT_EQ(TextAt(first + "/Get/Text"), "Received");
    EXPECT_FALSE(Shown("Lobby/Side/BattlePass/Tips"));
    Tap("Canvas/Reward/Bg/Close");
    EXPECT_EQ(GlobalVariable::battlePassRewardList->TryGetValue("1")->rewardStatus, 2);
    EXPECT_NE(SaveFile().find("\"rewardStatus\":2"), std::string::npos);

    // The side mark and the claimable row must both follow the rise while the dialog stays open.
    StepSeconds(301.0f);  // level 2 after 300 s of running time
    EXPECT_EQ(GlobalVariable::currentBattlePass->passLevel, 2);
    EXPECT_TRUE(Shown("Lobby/Side/BattlePass/Tips"));
    EXPECT_EQ(TextAt("Dialogs/BattlePass/List/Viewport/Content/Item/Get/Text"), "Received");
    // Rows are reached through the grid, as the path lookup gives just the first. Index 1 is level
    // 2 because the list has not been scrolled. The cast relies on this grid holding
    // BattlePassItem rows.
    auto* grid = At("Dialogs/BattlePass/List/Viewport/Content")->GetComponent<DataGrid>();
    auto* second = static_cast<BattlePassItem*>(grid->ItemRenders()[1]);
    EXPECT_EQ(second->levelNumber(), 2);
    // The row of the new level turns claimable where it stands, the list not scrolled.
    EXPECT_TRUE(second->get->IsInteractable());
    EXPECT_EQ(UI::Get<Text>(second->get->transform, "Text")->text(), "Get");
    // Calls the click handler directly, without a tap on the screen, and so does not test whether
    // the button can be reached.
    second->get->onClick.Invoke();
    EXPECT_EQ(player().playerJewel, 14);
    EXPECT_LE(grid->ItemRenders().size(), 12u);  // a screenful, not a thousand
}

TEST_F(ScreensTest, ClaimingABallAlreadyOwnedPaysItsPriceAndTheListOpensAtTheFirstClaimableLevel) {
    // The seeded values go into the save with the first-run flag off and before EnterLobby, so
    // that the lobby starts from them and not from a new player.
    GameData::SetBool(ToString(GameKey::FIRST_RUN), false);
    GlobalVariable::currentPlayer = std::make_shared<Player>("P", "", nullptr, 1, 0, 0, 0, 0, 0, 0, 0, 1);
    GameDataManger::SetPlayerInfo();
    GlobalVariable::currentBattlePass = std::make_shared<BattlePass>(true, 40, 0);
    GameDataManger::SetBattlePass();
    auto rewards = std::make_shared<BattlePassRewardList>();
    // Levels 1 to 29 are stored as claimed (2) and 30 to 40 as claimable (1), so level 30 is the
    // first one open.
    for (int level = 1; level <= 40; ++level)
        rewards->Add(std::to_string(level), BattlePassReward(level, level < 30 ? 2 : 1));
    rewards->Add("3", BattlePassReward(3, 1));  // already there: stays claimed
    GameDataManger::SetBattlePassStatus(rewards);
    GameDataManger::SetBallStatus(5, std::make_shared<BallModel>(1));  // level 3's ball, already owned
    EnterLobby();
    Tap("Canvas/Lobby/Side/BattlePass");
    StepSeconds(0.6f);
    auto* grid = At("Dialogs/BattlePass/List/Viewport/Content")->GetComponent<DataGrid>();
    ASSERT_NE(grid, nullptr);
    // Level 30 (index 29) comes first on the screen.
    EXPECT_EQ(grid->startIndex(), 29);
    EXPECT_EQ(static_cast<BattlePassItem*>(grid->ItemRenders()[0])->levelNumber(), 30);

    (*GlobalVariable::battlePassRewardList)["3"] = BattlePassReward(3, 1);
    // Level 3 was just made claimable by direct assignment, which replaces the entry where Add
    // kept the old one. Scrolling to the top and running a frame lets the rows show it; index 2 is
    // then level 3.
    grid->ResetScrollPosition(0);
    Step(1);
    auto* third = static_cast<BattlePassItem*>(grid->ItemRenders()[2]);
    ASSERT_EQ(third->levelNumber(), 3);
    EXPECT_EQ(TextAt("Dialogs/BattlePass/List/Viewport/Content/Item/Lv/Text"), "x130");
    third->get->onClick.Invoke();
    // The reward is ball 5, which the save already marks as owned, so the claim pays that ball's
    // unlock price in coins.
    EXPECT_EQ(player().playerCoins, ProductConfig::balls[5].unlockPrice);  // Ember is a coin ball
}

TEST_F(ScreensTest, TheTrialOfferBeforeAGameGrantsThreeTrialsForAVideoOrStartsWithoutThem) {
    EnterLobby();
    Tap("Canvas/Lobby/Modes/Personal");
    StepSeconds(0.3f);
    ASSERT_TRUE(Shown("Dialogs/Trial"));
    auto* dialog = At("Dialogs/Trial")->GetComponent<TrialDialog>();
    for (int i : {dialog->trialBallIndex, dialog->trialPinIndex, dialog->trialLaneIndex}) EXPECT_GE(i, 3);
    // A ball that comes from the check-in must not be offered as a trial.
    EXPECT_NE(ProductConfig::balls[static_cast<size_t>(dialog->trialBallIndex)].unlockType,
              UnlockType::CHECKIN);
    Tap("Canvas/Dialogs/Trial/Video");
    EXPECT_EQ(host->calls.back().args, (std::vector<std::string>{"Trial", "TrialTag=AllTrial"}));
    host->Answer("VideoRewardResult", "Ok");
    Step(1);
    // Compared before the wait for the scene change, because the dialog pointer belongs to the
    // lobby that is about to be left.
    const Trial t = GlobalVariable::trialInfo;
    EXPECT_EQ(t.ballTrial, dialog->trialBallIndex);
    EXPECT_EQ(t.pinTrial, dialog->trialPinIndex);
    EXPECT_EQ(t.laneTrial, dialog->trialLaneIndex);
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->buildIndex() == 1; }, 400));
}

TEST_F(ScreensTest, ClosingTheTrialOfferStartsTheGameWithoutTrials) {
    EnterLobby();
    Tap("Canvas/Lobby/Modes/Personal");
    StepSeconds(0.3f);
    Tap("Canvas/Dialogs/Trial/Close");
    // Zero stands for no trial. The game scene, build index 1, must still load without a video.
    EXPECT_EQ(GlobalVariable::trialInfo.ballTrial, 0);
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->buildIndex() == 1; }, 400));
}

TEST_F(ScreensTest, TheBackKeyLeavesTheGameFromTheMainPanelAndTheVersusChoiceForTheMainPanel) {
    // Lifts the forced network state, so the check below sees the real state of the machine. Where
    // a network exists, the refusal is not tested.
    Settings::ApplyOverride("network.force=false");
    EnterLobby();
    if (!HttpManage::GetNetworkStatus()) {  // a machine with no network but loopback
        Tap("Canvas/Lobby/Modes/Global");
        EXPECT_EQ(Seen(Said("Please check your network")), 1);
        EXPECT_TRUE(Shown("Lobby"));
    }
    // Forced on, so that the rest of the test runs alike on any machine.
    Settings::ApplyOverride("network.force=true");
    Tap("Canvas/Lobby/Modes/Global");
    EXPECT_TRUE(Shown("personal"));
    EXPECT_FALSE(Shown("Lobby"));
    EXPECT_FALSE(Shown("Corner/setting"));
    EXPECT_TRUE(Shown("Corner/back"));
    // From the versus choice the back key returns to the main panel and the host hears nothing of
    // it.
    input.TapKey(KeyCode::Escape);
    Step(3);
    EXPECT_TRUE(Shown("Lobby"));
    EXPECT_FALSE(Shown("personal"));
    EXPECT_TRUE(Shown("Corner/setting"));
    EXPECT_EQ(HostCalls("Back"), 0);
    // F12 serves as a back key too. On the main panel it reaches the host, and the count stays at
    // 1 through the LAN room below.
    input.TapKey(KeyCode::F12);
    Step(3);
    EXPECT_EQ(HostCalls("Back"), 1);
    Tap("Canvas/Lobby/Modes/LAN");
    EXPECT_TRUE(Shown("lan_room"));
    input.TapKey(KeyCode::Escape);  // the LAN room keeps the game
    Step(3);
    EXPECT_EQ(HostCalls("Back"), 1);
}

TEST_F(ScreensTest, BackFromAVersusBattleTheResultOpensOnceAndAChampionshipUnderWayReopensItsPanel) {
    EnterLobby();
    GlobalVariable::vsBattle = std::make_shared<Battle>();
    // The lobby's start consumes this flag: it raises the result dialog and clears isOver, so the
    // next load raises nothing. The record is not emptied between loads, so the count stays at 1.
    GlobalVariable::vsBattle->isOver = true;
    Load(0);
    Step(2);
    EXPECT_EQ(Seen(Dialog("Result")), 1);
    EXPECT_FALSE(GlobalVariable::vsBattle->isOver);
    Load(0);
    Step(2);
    EXPECT_EQ(Seen(Dialog("Result")), 1);

    GlobalVariable::championshipsLevel = 2;
    GlobalVariable::isChampionships = true;
    GlobalVariable::vsBattle->isOver = true;  // a championship round: its panel shows the result
    // Makes the player panel pay its completion reward of 500 coins on this load, although the
    // championship panel takes its place.
    GlobalVariable::personalIsCompleted = true;
    Load(0);
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown("Lobby"));
    EXPECT_TRUE(Shown("Championships"));
    EXPECT_EQ(Seen(Dialog("Result")), 1);
    // The player panel hid at once; the completion reward it set going is paid all the same.
    EXPECT_EQ(player().playerCoins, 500);
}

// Seeds extreme, negative and mismatched values, then opens the screens in turn; a crash or a
// screen that fails to open is what the test looks for.
TEST_F(ScreensTest, ASaveWithValuesOutOfEveryRangeStillOpensEveryScreen) {
    GameData::SetBool(ToString(GameKey::FIRST_RUN), false);
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    GlobalVariable::currentPlayer =
        std::make_shared<Player>("P", "", nullptr, kMax, -5, kMax, -7, 99, -3, 1000000, 0, 1);
    GameDataManger::SetPlayerInfo();
    GlobalVariable::currentBattlePass = std::make_shared<BattlePass>(true, 1000000000, -8);
    GameDataManger::SetBattlePass();
    auto rewards = std::make_shared<BattlePassRewardList>();
    rewards->Add("999999999", BattlePassReward(999999999, 1));
    // Key and level disagree here, and the next entry has a key that is no number and a status
    // beyond the 1 and 2 used elsewhere.
    rewards->Add("7", BattlePassReward(-40, 1));
    rewards->Add("x", BattlePassReward(5, 77));
    GameDataManger::SetBattlePassStatus(rewards);
    // Far above the seven check-ins there are, so the offer counts as over. EnterLobby(false) does
    // not mark today as done, which leaves this count as the reason the dialog stays shut.
    GameData::SetInt(ToString(GameKey::CHECKIN), 400);
    GameData::Save(true);
    EnterLobby(false);
    EXPECT_FALSE(Shown("Dialogs/CheckInShow"));
    EXPECT_EQ(TextAt("Lobby/PlayerInfo/Level"), "Lv.2147483647");
    Raise(EventsKey::GameMoneyTips, std::string("EA|5"));
    // The level is already the largest int32_t value, so a further rise would overflow; it must
    // stay where it is.
    EXPECT_EQ(player().playerLv, kMax);
    Tap("Canvas/Lobby/Side/BattlePass");
    StepSeconds(0.6f);
    EXPECT_TRUE(Shown("Dialogs/BattlePass"));
    EXPECT_EQ(TextAt("Dialogs/BattlePass/LevelBadge/Level"), "1000000000");
    Tap("Canvas/Dialogs/BattlePass/Close");
    StepSeconds(0.3f);
    Tap("Canvas/Lobby/Side/CheckIn");
    StepSeconds(0.3f);
    EXPECT_FALSE(Reacts("Dialogs/CheckInShow/checkIn"));
    Tap("Canvas/Dialogs/CheckInShow/Close");
    StepSeconds(1.5f);
    OpenShop();
    // OpenShop has already shown the balls, so these four tabs complete the round of the shop's
    // pages.
    for (const char* tab : {"Pins", "Lanes", "Coins", "Gems"}) Tap(std::string("Canvas/Shop/Tabs/") + tab);
    EXPECT_TRUE(Shown("Shop/GemPage"));
}
}  // namespace
