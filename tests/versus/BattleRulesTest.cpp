/*
 * Checks the rules around a match: what a finished battle pays, how opponents are made up, and how
 * the eight-player bracket moves on. The code under test works through shared global state, so
 * SetUp rebuilds that state, the catalogues and the random seed before each test, and TearDown
 * takes the listener off again. Payouts are seen through the tip event, whose strings are
 * collected in a global list that a test compares with what it expects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Battle.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "save/ProductConfig.h"
#include "versus/BattleResultDialog.h"
#include "versus/Bracket.h"
#include "versus/Opponents.h"

namespace {
// The listener is a plain function without access to the fixture, so the tips are kept here. SetUp
// empties the list for each test.
std::vector<std::string> g_tips;
void NoteTip(const EventData& d) {
    // An event carrying something other than a string is ignored; get_if returns null for it.
    if (const auto* s = std::get_if<std::string>(&d)) g_tips.push_back(*s);
}

// Gives each test a level 1 player, item catalogues of 20 entries and a listener for money tips.
class BattleRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Debug::SetEcho(false);
        GlobalVariable::ResetToStartValues();
        // A fixed seed makes the random opponents and bracket the same on each run.
        Random::InitState(7);
        // Set after the globals are reset, so that the reset cannot replace the player.
        GlobalVariable::currentPlayer = std::make_shared<Player>();
        GlobalVariable::currentPlayer->playerLv = 1;
        GlobalVariable::currentPlayer->playerFBId = "me";
        // assign replaces whatever was there, so only the three entries below carry a bonus. Index
        // 0 has none and serves as the default item.
        ProductConfig::balls.assign(20, {});
        ProductConfig::lanes.assign(20, {});
        ProductConfig::pins.assign(20, {});
        ProductConfig::balls[3].coinsBuff = 0.2f;
        ProductConfig::lanes[2].coinsBuff = 0.5f;
        ProductConfig::pins[5].coinsBuff = 0.25f;
        g_tips.clear();
        EventsManage::GetInstance()->AttachEvent(EventsKey::GameMoneyTips, &NoteTip);
    }
    void TearDown() override {
        // Must name the same event and function as the attach in SetUp. The event manager is a
        // shared instance, and a listener left on it could record tips twice in the next test.
        EventsManage::GetInstance()->DetachEvent(EventsKey::GameMoneyTips, &NoteTip);
        Runtime::Reset();
        Debug::SetEcho(true);
    }
    // Builds a battle that is already over. Result 1 is a win and 2 a loss.
    static Battle Finished(int result, int prize) {
        Battle b;
        b.battleResult = result;
        b.rewardCoins = prize;
        b.isOver = true;
        return b;
    }
};
}  // namespace

TEST_F(BattleRulesTest, TheRewardRule) {
    struct Case {
        const char* name;
        int result, prize, ball, lane, pin;
        int coins, exp;
        std::string tip;
    };
    // The ball counts in a win: 500 * 1.2 = 600. The lane counts in a loss: 0.5 on a prize of 500
    // returns 125, and no lane bonus returns nothing. The first and third cases carry the other
    // item as well, to show it changes nothing. Experience is 50 for a win and 20 for a loss, and
    // a pin set of 0.25 adds 12.5, kept as 12. When no coins are paid, the tip has the shorter
    // form with experience alone.
    const Case cases[] = {
        {"win, default items", 1, 500, 0, 2, 0, 500, 50, "CAEA|500|50"},
        {"win with a ball of 0.2", 1, 500, 3, 0, 0, 600, 50, "CAEA|600|50"},
        {"loss with a lane of 0.5", 2, 500, 3, 2, 0, 125, 20, "CAEA|125|20"},
        {"loss with the default lane", 2, 500, 3, 0, 0, 0, 20, "EA|20"},
        {"loss at an odd prize", 2, 501, 0, 2, 0, 125, 20, "CAEA|125|20"},
        {"win with a pin set of 0.25: 12.5 is 12", 1, 500, 0, 0, 5, 500, 62, "CAEA|500|62"},
        {"an index outside the catalogue gives no bonus", 1, 500, 40, 0, -1, 500, 50, "CAEA|500|50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player p;
        p.playerBallIndex = c.ball;
        p.playerLaneIndex = c.lane;
        p.playerPinIndex = c.pin;
        const auto r = BattleResultDialog::Compute(Finished(c.result, c.prize), p);
        EXPECT_EQ(r.Coins(), c.coins);
        EXPECT_EQ(r.Exp(), c.exp);
        EXPECT_EQ(BattleResultDialog::MoneyTip(r.Coins(), r.Exp()), c.tip);
    }
    // Halves go to the nearest even number: 2.5 becomes 2 and 3.5 becomes 4. This is also why 12.5
    // counts as 12 above.
    EXPECT_EQ(BattleResultDialog::Whole(2.5), 2);
    EXPECT_EQ(BattleResultDialog::Whole(3.5), 4);
}

TEST_F(BattleRulesTest, TheResultIsPaidOnceHoweverOftenTheDialogIsConfirmedOrOpened) {
    // The battle has to be in place before the component is added, since rewardCoins is checked
    // right after that.
    GlobalVariable::vsBattle = std::make_shared<Battle>(Finished(1, 500));
    auto* dialog = GameObject::Create("BattleResultDialog")->AddComponent<BattleResultDialog>();
    EXPECT_EQ(dialog->rewardCoins, 500);
    dialog->Ok();
    dialog->Ok();
    dialog->gameObject->SetActive(false);
    dialog->gameObject->SetActive(true);  // opened again for the same battle
    dialog->Ok();
    // Comparing the whole list proves there was a single payment after three confirmations and a
    // reopening.
    EXPECT_EQ(g_tips, std::vector<std::string>{"CAEA|500|50"});
    // A new battle in the same dialog pays again once Init has run, so payment is tied to the
    // battle and not to the dialog.
    GlobalVariable::vsBattle = std::make_shared<Battle>(Finished(2, 500));
    dialog->Init();
    dialog->Ok();
    EXPECT_EQ(g_tips.back(), "EA|20");
}

TEST_F(BattleRulesTest, OpponentsLookLikePlayersWhateverTheServiceSends) {
    std::set<int> levels;
    // Fifty draws are enough for all three levels to turn up. The set must equal {1, 2, 3}, so a
    // level outside that range fails too.
    for (int i = 0; i < 50; ++i) {
        const auto p = Opponents::Versus(nullptr, "Player");
        EXPECT_EQ(p->playerCoins, 1000);  // at own level 1
        levels.insert(p->playerLv);
        EXPECT_FALSE(p->playerIcon);
        EXPECT_GE(p->playerBallIndex, 0);
        // The ball index has to be valid for the catalogue of 20 entries made in SetUp.
        EXPECT_LT(p->playerBallIndex, 20);
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Opponents::Versus(nullptr, "Ann")->playerChampionshipLevel, 1);
    ServicePlayer fetched{"42", "Bob", nullptr};
    // When a fetched player is given, its name and id are used and the second argument is ignored.
    const auto bob = Opponents::Versus(&fetched, "ignored");
    EXPECT_EQ(bob->playerName, "Bob");
    EXPECT_EQ(bob->playerFBId, "42");
    EXPECT_EQ(bob->playerChampionshipLevel, 0);

    EXPECT_EQ(Opponents::SafeName(""), "Player");
    // Control characters are dropped, including newline and 0x7f. The bytes 0xff and 0xfe never
    // occur in UTF-8, so the next name ends up empty and falls back to "Player".
    EXPECT_EQ(Opponents::SafeName("a\nb\x01\x7f"), "ab");
    EXPECT_EQ(Opponents::SafeName("\xff\xfe"), "Player");
    EXPECT_EQ(Opponents::SafeName("Zoë 李"), "Zoë 李");
    EXPECT_EQ(Opponents::SafeName(std::string(100, 'x')), std::string(Opponents::kNameLength, 'x'));
    std::string longHan;
    for (int i = 0; i < 30; ++i) longHan += "李";
    // The limit counts characters, not bytes. This character takes three bytes in UTF-8, so a cut
    // by bytes would leave a shorter name and could split a character.
    EXPECT_EQ(Opponents::SafeName(longHan).size(), Opponents::kNameLength * 3);  // whole characters
    // The first word has exactly seven letters. The ellipsis comes on top of the limit, and a name
    // within the limit stays as it is.
    EXPECT_EQ(Opponents::ShortName("Дмитрий Кузнецов", 7), "Дмитрий…");
    EXPECT_EQ(Opponents::ShortName("Ann", 7), "Ann");
}

TEST_F(BattleRulesTest, TheBracketFromFieldToChampion) {
    // Four users fetched, one of them the player's own (a filler), three fillers more.
    std::vector<std::optional<ServicePlayer>> fetched = {ServicePlayer{"1", "A", nullptr}, std::nullopt,
                                                         ServicePlayer{"3", "C", nullptr},
                                                         ServicePlayer{"4", "D", nullptr}};
    Bracket::Build(fetched);
    // A reference to the global list, so the checks below see the levels that Advance changes.
    const auto& field = GlobalVariable::championshipsPlayerList;
    ASSERT_EQ(field.size(), 8u);
    // The player's place is looked up, and the later checks are written relative to it, so they
    // hold for any of the eight places.
    const int me = GlobalVariable::chamoionshipMyPlayerIndex;
    EXPECT_EQ(field[static_cast<size_t>(me)], GlobalVariable::currentPlayer);
    int fillers = 0;
    for (const auto& p : field) {
        EXPECT_EQ(p->playerChampionshipLevel, 1);
        fillers += p->playerName == "Player";
    }
    // The current player and the three fetched users make four, which leaves four places for
    // fillers, the empty entry's included.
    EXPECT_EQ(fillers, 4);
    // Pairs are 0 and 1, 2 and 3, and so on, so a partner is the other index of the same pair.
    EXPECT_EQ(Bracket::Partner(3), 2);
    EXPECT_EQ(Bracket::Partner(4), 5);

    GlobalVariable::championshipsLevel = 1;
    EXPECT_EQ(Bracket::Opponent(), field[static_cast<size_t>(Bracket::Partner(me))]);
    Bracket::Advance(true);
    EXPECT_EQ(GlobalVariable::championshipsLevel, 2);
    // Everyone starts at level 1 and a winner rises to 2, so a decided pair adds up to 3. A pair
    // with no winner would give 2, and one with two winners 4.
    for (int k = 0; k < 4; ++k)  // one of each pair goes on
        EXPECT_EQ(field[2 * k]->playerChampionshipLevel + field[2 * k + 1]->playerChampionshipLevel, 3) << k;
    const auto semi = Bracket::Opponent();
    ASSERT_TRUE(semi);
    EXPECT_EQ(semi->playerChampionshipLevel, 2);
    const int semiAt = static_cast<int>(std::find(field.begin(), field.end(), semi) - field.begin());
    // Dividing by 4 gives the half of the bracket and by 2 the pair. A player at 5 must meet
    // someone from the same half but the other pair, at 6 or 7.
    EXPECT_EQ(semiAt / 4, me / 4);
    EXPECT_NE(semiAt / 2, me / 2);

    Bracket::Advance(true);
    EXPECT_EQ(GlobalVariable::championshipsLevel, 3);
    int atThree = 0;
    for (const auto& p : field) atThree += p->playerChampionshipLevel == 3;
    // The two finalists, the player being one of them.
    EXPECT_EQ(atThree, 2);
    const auto final = Bracket::Opponent();
    ASSERT_TRUE(final);
    EXPECT_EQ(final->playerChampionshipLevel, 3);
    EXPECT_NE(final, GlobalVariable::currentPlayer);

    Bracket::Advance(true);
    EXPECT_EQ(GlobalVariable::championshipsLevel, Bracket::kChampion);
    // A champion has nobody left to play, so the result is empty.
    EXPECT_FALSE(Bracket::Opponent());
    // A loss puts the championship back to its first level, here even after the title was won.
    Bracket::Advance(false);
    EXPECT_EQ(GlobalVariable::championshipsLevel, 1);
}
