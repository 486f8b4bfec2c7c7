/*
 * Drives the lobby scene with taps, stepped frames and raised events, then compares what the
 * canvas shows, what the current player holds and what the save text contains. Two handlers append
 * event texts to shared lists, which SetUp empties before attaching the handlers and TearDown
 * detaches from. Tests that need the lobby itself begin with EnterLobby, which passes the splash
 * that only the first load of a run shows. Paths for Shown and TextAt start below the Canvas,
 * while Tap takes them with the Canvas included.
 */
#include <tuple>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"
#include "startup/Loading.h"
#include "tests/game/GameFixture.h"

namespace {
// At namespace scope because the handlers are plain functions with no fixture to write into; being
// plain functions, they can also be named again to detach them.
std::vector<std::string> refreshes;
std::vector<std::string> dialogs;
void RecordRefresh(const EventData& d) {
    refreshes.push_back(EventsManage::Text(d));
}
void RecordDialog(const EventData& d) {
    dialogs.push_back(EventsManage::Text(d));
}

class LobbyTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        refreshes.clear();
        dialogs.clear();
        EventsManage::GetInstance()->AttachEvent(EventsKey::RefreshPlayerInfo, RecordRefresh);
        EventsManage::GetInstance()->AttachEvent(EventsKey::ShowDialog, RecordDialog);
    }
    // Detaches with the same key and function pairs that SetUp attached, and before the base
    // teardown, so nothing raised during that teardown is recorded.
    void TearDown() override {
        EventsManage::GetInstance()->DetachEvent(EventsKey::RefreshPlayerInfo, RecordRefresh);
        EventsManage::GetInstance()->DetachEvent(EventsKey::ShowDialog, RecordDialog);
        GameFixture::TearDown();
    }

    // The first lobby of the run, past its splash and the check-in it offers on a first start.
    void EnterLobby() {
        Load(0);
        Step(2);
        Tap("Canvas/Splash/Play");
        StepSeconds(1.2f);
        // Drops the dialogs recorded on the way in, so a test can compare the whole list. The
        // refreshes stay: the payment test expects exactly one "Coin", which also requires that
        // entering raises no refresh.
        dialogs.clear();
    }
    // Looks at the whole parent chain, so an active child of a hidden panel counts as not shown. A
    // path that finds nothing gives false too.
    bool Shown(const std::string& path) const {
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Text>()->text() : "<missing>";
    }
    const Player& player() const { return *GlobalVariable::currentPlayer; }
    // The comma ends the number: without it, a search for 50 coins would also match a save holding
    // 500.
    bool SavedCoins(int coins) const {
        return SaveFile().find("\"playerCoins\":" + std::to_string(coins) + ",") != std::string::npos;
    }
};

TEST_F(LobbyTest, TheSplashShowsOnTheFirstLobbyOfARunOnly) {
    Load(0);
    Step(2);
    EXPECT_TRUE(Shown("Splash"));
    EXPECT_FALSE(Shown("Lobby"));
    Tap("Canvas/Splash/Play");
    // The lobby must be visible right after the tap, while the splash has up to half a second to
    // go.
    EXPECT_TRUE(Shown("Lobby"));
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown("Splash"));

    Load(0);  // back from a game
    Step(1);
    EXPECT_FALSE(Shown("Splash"));
    EXPECT_TRUE(Shown("Lobby"));
    EXPECT_EQ(HostCalls("ChildProtection"), 2);
}

TEST_F(LobbyTest, TheCanvasKeepsTheReferenceHeightOnlyOnScreensWiderThanHalfTheirHeight) {
    // The limit itself belongs to the width side: 1200 / 2400 is exactly 0.5 and gives 0, while
    // 1080 / 1920 is about 0.56 and gives 1.
    const std::pair<std::pair<int, int>, float> screens[] = {
        {{1080, 1920}, 1.0f}, {{1080, 2400}, 0.0f}, {{1200, 2400}, 0.0f}, {{1440, 2560}, 1.0f}};
    for (auto [size, match] : screens) {
        // Set before the load, so the scene starts with this size.
        Screen::SetSize(size.first, size.second);
        Load(0);
        Step(1);
        EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<CanvasScaler>()->matchWidthOrHeight, match)
            << size.first << " x " << size.second;
    }
}

TEST_F(LobbyTest, ACompletedGamePaysFiveHundredCoinsOnceAndSavesThem) {
    EnterLobby();
    EXPECT_EQ(player().playerCoins, 0);
    EXPECT_EQ(TextAt("Lobby/PlayerInfo/Level"), "Lv.1");

    GlobalVariable::personalIsCompleted = true;  // as the game leaves it: completed, world stopped
    Time::timeScale = 0;
    Load(0);
    ASSERT_TRUE(RunUntil([] { return !GlobalVariable::personalIsCompleted; }, 5));  // the panel started
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The flag falls before the money arrives: nothing is paid 0.25 s later, and all 500 coins are
    // there at 0.35 s.
    StepSeconds(0.25f);
    EXPECT_EQ(player().playerCoins, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(player().playerCoins, 500);
    EXPECT_TRUE(SavedCoins(500));
    EXPECT_EQ(refreshes, std::vector<std::string>{"Coin"});
    EXPECT_TRUE(Shown("MoneyTips/Coin"));
    EXPECT_FALSE(Shown("MoneyTips/Jewel"));
    EXPECT_EQ(TextAt("MoneyTips/Coin/Text"), "+500");
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown("MoneyTips"));
    EXPECT_EQ(TextAt("Lobby/PlayerInfo/CoinsSlot/Coins"), "500");

    // The flag is down now, so another visit to the lobby must leave the balance at 500.
    Load(0);
    StepSeconds(1.0f);
    EXPECT_EQ(player().playerCoins, 500);

    // Three games played one after another through "Play again" are paid for together.
    GlobalVariable::personalIsCompleted = true;
    // Three games at 500 coins add 1500 to the 500 already held, which gives 2000. The counter
    // must return to 0, or a later visit could pay them again.
    GlobalVariable::personalGamesToPay = 3;
    Load(0);
    StepSeconds(1.0f);
    EXPECT_EQ(player().playerCoins, 2000);
    EXPECT_EQ(GlobalVariable::personalGamesToPay, 0);
}

TEST_F(LobbyTest, MoneyTipCodesChangeTheBalancesShowTheChangeAndSave) {
    struct Case {
        const char* code;
        int coins, gems, exp;  // after, from 1000 coins, 50 gems, 0 experience
        std::vector<std::string> refreshed;
        std::vector<std::tuple<const char*, const char*>> shown;  // child, text
    };
    // Each pair of letters takes the amount at the same position: "CAJD|1000|10" adds 1000 coins
    // (1000 to 2000) and takes 10 gems (50 to 40). An unlisted code, an amount that is no number
    // and a missing second amount change no balance and raise no refresh.
    const Case cases[] = {
        {"CA|500", 1500, 50, 0, {"Coin"}, {{"Coin", "+500"}}},
        {"CD|200", 800, 50, 0, {"Coin"}, {{"Coin", "-200"}}},
        {"JA|7", 1000, 57, 0, {"Jewel"}, {{"Jewel", "+7"}}},
        {"JD|3", 1000, 47, 0, {"Jewel"}, {{"Jewel", "-3"}}},
        {"EA|5", 1000, 50, 5, {"Exp"}, {{"Exp", "+5"}}},
        {"CAEA|100|20", 1100, 50, 20, {"Coin", "Exp"}, {{"Coin", "+100"}, {"Exp", "+20"}}},
        {"CAJA|1000|10", 2000, 60, 0, {"Coin", "Jewel"}, {{"Coin", "+1000"}, {"Jewel", "+10"}}},
        {"CAJD|1000|10", 2000, 40, 0, {"Coin", "Jewel"}, {{"Coin", "+1000"}, {"Jewel", "-10"}}},
        {"XX|5", 1000, 50, 0, {}, {}},
        {"CA|lots", 1000, 50, 0, {}, {}},
        {"CAJA|5", 1000, 50, 0, {}, {}},
    };
    EnterLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Player& p = *GlobalVariable::currentPlayer;
        // Every case starts from the same balances, so no result carries over into the next.
        p.playerCoins = 1000;
        p.playerJewel = 50;
        p.playerExp = 0;
        refreshes.clear();
        // The checks follow without a frame between, so the balances, the save and the tip must
        // all be done within this call.
        EventsManage::GetInstance()->TriigerEvent(EventsKey::GameMoneyTips, std::string(c.code));
        EXPECT_EQ(std::tie(p.playerCoins, p.playerJewel, p.playerExp), std::tie(c.coins, c.gems, c.exp));
        EXPECT_EQ(refreshes, c.refreshed);
        EXPECT_TRUE(SavedCoins(c.coins));  // saved whatever the code
        EXPECT_TRUE(Shown("MoneyTips"));
        for (const char* child : {"Coin", "Jewel", "Exp"}) {
            if (c.shown.empty()) break;  // an unlisted code leaves the tip as it was
            bool listed = false;
            for (auto [name, text] : c.shown)
                if (std::string(name) == child) {
                    listed = true;
                    EXPECT_EQ(TextAt(std::string("MoneyTips/") + child + "/Text"), text);
                }
            EXPECT_EQ(Shown(std::string("MoneyTips/") + child), listed) << child;
        }
        // Lets the tip close, so that finding it shown in the next case proves that case opened
        // it.
        StepSeconds(2.0f);
        EXPECT_FALSE(Shown("MoneyTips"));
    }
}

TEST_F(LobbyTest, ExperiencePastTheThresholdRaisesOneLevelAndOpensTheDialogLater) {
    EnterLobby();
    Player& p = *GlobalVariable::currentPlayer;
    p.playerLv = 2;
    p.playerExp = 60;
    GlobalVariable::currentLevelUpExp = 66;
    // The total of 360 is past the old threshold of 66 and the new one of 109, yet only one level
    // may be gained.
    EventsManage::GetInstance()->TriigerEvent(EventsKey::GameMoneyTips, std::string("EA|300"));
    EXPECT_EQ(p.playerLv, 3);  // one level, however far past
    EXPECT_EQ(GlobalVariable::currentLevelUpExp, 109);
    EXPECT_NE(SaveFile().find("\"playerLv\":3,"), std::string::npos);
    // Level and save change at once, but the dialog must come between 1.4 and 1.6 s after the
    // event.
    StepSeconds(1.4f);
    EXPECT_TRUE(dialogs.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(dialogs, std::vector<std::string>{"levelUp"});
}

TEST_F(LobbyTest, TheStartControlReportsTheModeAndLoadsTheGameAfterTheDisplayReachedAHundred) {
    EnterLobby();
    // Every ball owned: no trial offer stands between the button and the game.
    for (int i = 0; i < static_cast<int>(ProductConfig::balls.size()); ++i)
        GameDataManger::SetBallStatus(i, std::make_shared<BallModel>(1));
    Load(0);
    Step(2);
    auto* loading =
        GameObject::Find("Canvas")->transform()->Find("Loading")->gameObject()->GetComponent<Loading>();
    Canvas::UpdateAllLayouts();
    input.Tap(GameObject::Find("Canvas")
                  ->transform()
                  ->Find("Lobby/Modes/Personal")
                  ->gameObject()
                  ->GetComponent<RectTransform>()
                  ->ScreenCenter());
    ASSERT_TRUE(RunUntil([&] { return loading->isLoading; }, 10));  // the frame the panel showed
    ASSERT_EQ(HostCalls("TrackEvent"), 1);
    EXPECT_EQ(host->calls.back().args, (std::vector<std::string>{"GameMode", "GameScene=Personal"}));
    EXPECT_EQ(loading->scene, 1);

    int frames = 1, last = loading->displayProgress;
    while (SceneManager::GetActiveScene()->buildIndex() == 0 && frames < 400) {
        // Read before the step, because the frame may switch scenes, and so that the display is
        // held against the progress known when the frame began.
        const float reported = loading->op->progress;
        Step(1);
        // Leaves before the loading panel is read again, since it belongs to the lobby scene just
        // replaced.
        if (SceneManager::GetActiveScene()->buildIndex() != 0) break;
        ++frames;
        EXPECT_LE(loading->displayProgress - last, 1);
        EXPECT_GE(loading->displayProgress, last);
        // Below 0.9 the display may not run ahead of the load: at a reported 0.45 it shows 45 at
        // most. From 0.9 on this bound no longer applies, and the count can go on to 100.
        if (reported < 0.9f) {
            EXPECT_LE(loading->displayProgress, static_cast<int>(reported * 100));
        }
        last = loading->displayProgress;
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(last, 99);  // the frame that shows 100 is the one that switches
    // Frame 1 shows 0, so at one point a frame 99 is reached on frame 100. The upper bound allows
    // three frames in which the count stands still.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 103);
}
}  // namespace
