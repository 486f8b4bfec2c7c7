#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bowling/ScoreCore.h"
#include "engine/platform/Debug.h"

namespace {
using Texts = std::vector<std::string>;
using Next = ScoreCore::NextThrow;

// Plays `throws` and reads the card back: every frame's throw cells, then every frame-score cell
// ("-" while unwritten), as one line each.
struct Card {
    Texts cells;
    std::string frameScores;
    std::string total;
    ScoreCore::Outcome last;
};

Card Play(ScoreCore& core, const std::vector<int>& throws) {
    Card card;
    for (int n : throws) card.last = core.SetScore(n);
    for (int i = 0; i < ScoreCore::FrameCount; ++i) {
        std::string joined;
        for (const std::string& t : core.frame(i).throwTexts) joined += (joined.empty() ? "" : ",") + t;
        card.cells.push_back(joined);
        const auto& s = core.frame(i).scoreText;
        card.frameScores += (i ? " " : "") + (s ? *s : std::string("-"));
    }
    card.total = core.TotalText();
    return card;
}

class ScoreCoreTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }
};
}  // namespace

TEST_F(ScoreCoreTest, WholeSinglePlayerGames) {
    struct Case {
        const char* name;
        std::vector<int> throws;
        Texts cells;
        std::string frameScores;
        int total;
        // The result screen's summary: a ten after a zero is a spare, a ten after a spare a strike.
        struct {
            int strikes, spares, bestFrame;
        } summary;
    };
    // clang-format off
    const Case cases[] = {
        {"gutter game", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"0,0", "0,0", "0,0", "0,0", "0,0,"}, "- - - - -", 0, {0, 0, 0}},
        {"all spares", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
         {"5,/", "5,/", "5,/", "5,/", "5,/,5"}, "15 15 15 15 15", 75, {0, 5, 0}},
        {"perfect game", {10, 10, 10, 10, 10, 10, 10},
         {"X,", "X,", "X,", "X,", "X,X,X"}, "30 30 30 30 30", 150, {7, 0, 0}},
        {"spare then open", {7, 3, 5, 0, 0, 10, 1, 1, 2, 2},
         {"7,/", "5,0", "0,/", "1,1", "2,2,"}, "15 5 11 2 4", 37, {0, 2, 0}},
        {"last frame spare then ten", {0, 0, 0, 0, 0, 0, 0, 0, 6, 4, 10},
         {"0,0", "0,0", "0,0", "0,0", "6,/,X"}, "- - - - 20", 20, {1, 1, 4}},
        {"last frame strike then spare", {0, 0, 0, 0, 0, 0, 0, 0, 10, 3, 7},
         {"0,0", "0,0", "0,0", "0,0", "X,3,7"}, "- - - - 20", 20, {1, 1, 4}},
        {"last frame strike then zero", {0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 5},
         {"0,0", "0,0", "0,0", "0,0", "X,0,5"}, "- - - - 15", 15, {1, 0, 4}},
        {"open last frame", {1, 2, 3, 4, 5, 1, 0, 9, 3, 4},
         {"1,2", "3,4", "5,1", "0,9", "3,4,"}, "3 7 6 9 7", 32, {0, 0, 3}},
        {"double into the last frame", {0, 0, 0, 0, 10, 10, 6, 2},
         {"0,0", "0,0", "X,", "X,", "6,2,"}, "- - 26 18 8", 52, {2, 0, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreCore core;
        Card card = Play(core, c.throws);
        EXPECT_EQ(card.cells, c.cells);
        EXPECT_EQ(card.frameScores, c.frameScores);
        EXPECT_EQ(card.total, "Total : " + std::to_string(c.total));
        EXPECT_EQ(core.allScore(), c.total);
        EXPECT_EQ(card.last.next, Next::GameOver);
        EXPECT_TRUE(core.finished());
        EXPECT_EQ(core.round(), ScoreCore::LastFrame);
        const ScoreCore::Summary sum = core.Summarise();
        EXPECT_EQ(sum.strikes, c.summary.strikes);
        EXPECT_EQ(sum.spares, c.summary.spares);
        EXPECT_EQ(sum.bestFrame, c.summary.bestFrame);
        EXPECT_EQ(sum.bestScore, core.frame(c.summary.bestFrame).allScore);
    }
}

TEST_F(ScoreCoreTest, EachThrowSaysWhatComesNext) {
    struct Step {
        int n;
        const char* tip;
        bool applause;
        Next next;
        int round, ball;  // after the throw
    };
    // One game through every row of the frame rule.
    const Step steps[] = {
        {10, "strike", true, Next::NewRack, 1, 1},  {3, "letSharp", false, Next::NextBall, 1, 2},
        {7, "sharp", true, Next::NewRack, 2, 1},    {2, "letSharp", false, Next::NextBall, 2, 2},
        {5, "", false, Next::NewRack, 3, 1},        {0, "letSharp", false, Next::NextBall, 3, 2},
        {10, "sharp", true, Next::NewRack, 4, 1},   {10, "strike", true, Next::NewRack, 4, 2},
        {10, "strike", false, Next::NewRack, 4, 3}, {4, "", false, Next::GameOver, 4, 3},
    };
    ScoreCore core;
    for (const Step& s : steps) {
        SCOPED_TRACE("throw of " + std::to_string(s.n) + " before round " + std::to_string(core.round()));
        ScoreCore::Outcome o = core.SetScore(s.n);
        EXPECT_EQ(o.tip, s.tip);
        EXPECT_EQ(o.applause, s.applause);
        EXPECT_EQ(o.next, s.next);
        EXPECT_FALSE(o.passesTurn);
        EXPECT_EQ(core.round(), s.round);
        EXPECT_EQ(core.tempNumBowl(), s.ball);
    }
    EXPECT_EQ(core.frame(3).throwTexts, (Texts{"0", "/"}));  // 0 then 10 is a spare, not a strike

    // The other last-frame rows: a strike then a miss keeps the rack; a spare gets a fresh one.
    struct Tail {
        std::vector<int> lastFrame;
        std::vector<Next> nexts;
        std::vector<std::string> tips;
    };
    const Tail tails[] = {
        {{10, 3, 7}, {Next::NewRack, Next::NextBall, Next::GameOver}, {"strike", "letSharp", ""}},
        {{10, 0, 10}, {Next::NewRack, Next::NextBall, Next::GameOver}, {"strike", "letSharp", ""}},
        {{6, 4, 3}, {Next::NextBall, Next::NewRack, Next::GameOver}, {"letSharp", "sharp", ""}},
        {{3, 4}, {Next::NextBall, Next::GameOver}, {"letSharp", ""}},
    };
    for (const Tail& t : tails) {
        ScoreCore last;
        Play(last, {0, 0, 0, 0, 0, 0, 0, 0});
        for (size_t i = 0; i < t.lastFrame.size(); ++i) {
            ScoreCore::Outcome o = last.SetScore(t.lastFrame[i]);
            EXPECT_EQ(o.next, t.nexts[i]) << "ball " << i;
            EXPECT_EQ(o.tip, t.tips[i]) << "ball " << i;
        }
        // A throw after the end changes nothing.
        const int total = last.allScore();
        EXPECT_EQ(last.SetScore(10).next, Next::GameOver);
        EXPECT_EQ(last.allScore(), total);
    }
}

TEST_F(ScoreCoreTest, BonusesShowAsSoonAsTheirBallsAreThrown) {
    ScoreCore core;
    core.SetScore(10);
    EXPECT_EQ(core.frame(0).scoreText, "10");  // partial before the bonus balls
    core.SetScore(10);
    EXPECT_EQ(core.frame(0).scoreText, "20");
    core.SetScore(4);  // the second bonus ball comes from the frame after next
    EXPECT_EQ(core.frame(0).scoreText, "24");
    EXPECT_EQ(core.frame(1).scoreText, "14");
    core.SetScore(6);
    EXPECT_EQ(core.frame(1).scoreText, "20");
    EXPECT_EQ(core.frame(2).scoreText, "10");
    core.SetScore(0);
    EXPECT_EQ(core.frame(2).scoreText, "10");  // a spare's bonus ball of 0
    EXPECT_EQ(core.TotalText(), "Total : 54");

    // A strike in the fourth frame takes both bonus balls from the last frame, strikes included.
    ScoreCore fourth;
    Play(fourth, {0, 0, 0, 0, 0, 0, 10, 10, 10});
    EXPECT_EQ(fourth.frame(3).scoreText, "30");
}

TEST_F(ScoreCoreTest, VersusAndLanCardsDifferOnlyInTheirRules) {
    const std::vector<int> game = {10, 10, 10, 10, 10, 10, 10};
    for (const auto& rules : {ScoreCore::Rules::Versus(), ScoreCore::Rules::Lan(true)}) {
        ScoreCore core(rules);
        ScoreCore::Outcome first = core.SetScore(10);
        EXPECT_TRUE(first.passesTurn);
        EXPECT_EQ(first.next, Next::NewRack);
        Card card = Play(core, std::vector<int>(game.begin() + 1, game.end()));
        EXPECT_EQ(card.cells[4], "X,10,10");
        EXPECT_EQ(card.frameScores, "30 30 30 30 30");
        // The side is done but the match is not: a fresh rack for the other side.
        EXPECT_TRUE(card.last.finished);
        EXPECT_TRUE(card.last.passesTurn);
        EXPECT_EQ(card.last.next, Next::NewRack);
        EXPECT_EQ(core.round(), ScoreCore::FrameCount);
        // A side that is done gets only its total again: no second end, rack or turn.
        ScoreCore::Outcome after = core.SetScore(10);
        EXPECT_FALSE(after.finished);
        EXPECT_FALSE(after.passesTurn);
        EXPECT_FALSE(after.frameEnded);
        EXPECT_EQ(after.next, Next::NextBall);
        EXPECT_EQ(core.allScore(), 150);
    }
    ScoreCore open(ScoreCore::Rules::Lan(false));
    Card card = Play(open, {0, 0, 0, 0, 0, 0, 0, 0, 7, 3, 10});
    EXPECT_EQ(card.cells[4], "7,/,10");
    EXPECT_EQ(card.frameScores, "- - - - 20");
    ScoreCore shortLast(ScoreCore::Rules::Versus());
    EXPECT_EQ(Play(shortLast, {0, 0, 0, 0, 0, 0, 0, 0, 3, 4}).last.next, Next::NewRack);
}

TEST_F(ScoreCoreTest, HighlightFollowsEachCardsRule) {
    auto shown = [](const ScoreCore& core) {
        std::string s;
        for (int i = 0; i < ScoreCore::FrameCount; ++i) s += core.frame(i).blockShown ? '1' : '0';
        return s;
    };
    ScoreCore single(ScoreCore::Rules::SinglePlayer());
    single.ShowBlock(single.round(), true);  // the first throw
    EXPECT_EQ(shown(single), "10000");
    single.SetScore(3);
    EXPECT_EQ(shown(single), "10000");
    single.SetScore(4);
    EXPECT_EQ(shown(single), "01000");
    Play(single, {10, 10, 10, 1, 2});
    EXPECT_EQ(shown(single), "00001");

    ScoreCore versus(ScoreCore::Rules::Versus());
    versus.ShowBlock(0, true);  // the controller shows it when the side's turn starts
    versus.SetScore(10);
    EXPECT_EQ(shown(versus), "00000");
    Play(versus, {10, 10, 10, 1, 2});
    versus.ShowBlock(4, true);
    EXPECT_EQ(shown(versus), "00001");
    versus.SetScore(0);  // a throw after the side finished still hides the last frame's
    EXPECT_EQ(shown(versus), "00000");

    ScoreCore lan(ScoreCore::Rules::Lan(true));
    lan.ShowBlock(0, true);
    lan.SetScore(2);
    EXPECT_EQ(shown(lan), "00000");
}

TEST_F(ScoreCoreTest, LogLinesFollowTheCardsRules) {
    auto logged = [](ScoreCore::Rules rules, const std::vector<int>& throws) {
        std::vector<std::string> lines;
        int id = Debug::AddListener(
            [&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
        ScoreCore core(rules);
        for (int n : throws) core.SetScore(n);
        Debug::RemoveListener(id);
        return lines;
    };
    EXPECT_EQ(logged(ScoreCore::Rules::SinglePlayer(), {10, 7, 3}),
              (Texts{"Strike全中", "_index==>0", "第0轮: 0球： 分数10", "_index==>0", "第1轮: 0球： 分数7",
                     "Spare补中", "_index==>1", "第1轮: 1球： 分数3"}));
    EXPECT_EQ(logged(ScoreCore::Rules::Lan(true), {7, 3}),
              (Texts{"第0轮: 0球： 分数7", "第0轮: 1球： 分数3"}));
    EXPECT_EQ(logged(ScoreCore::Rules::Lan(false), {7, 3}),
              (Texts{"第0轮: 0球： 分数7", "Spare补中", "第0轮: 1球： 分数3"}));
    // Every side logs a last-frame spare, and the versus and LAN cards note it while scoring.
    EXPECT_EQ(logged(ScoreCore::Rules::Lan(true), {0, 0, 0, 0, 0, 0, 0, 0, 6, 4}),
              (Texts{"第0轮: 0球： 分数0", "第0轮: 1球： 分数0", "第1轮: 0球： 分数0", "第1轮: 1球： 分数0",
                     "第2轮: 0球： 分数0", "第2轮: 1球： 分数0", "第3轮: 0球： 分数0", "第3轮: 1球： 分数0",
                     "第4轮: 0球： 分数6", "Spare补中", "第4轮: 1球： 分数4", "第5个！！"}));
}

TEST_F(ScoreCoreTest, AVersusSidePassesTheTurnExactlyWhenItsFrameEnds) {
    struct Step {
        int n;
        bool passes;
        Next next;
    };
    // Open, strike, spare, 0 and 0, then a last frame of a spare and a third ball.
    const Step steps[] = {{3, false, Next::NextBall}, {4, true, Next::NewRack},   {10, true, Next::NewRack},
                          {6, false, Next::NextBall}, {4, true, Next::NewRack},   {0, false, Next::NextBall},
                          {0, true, Next::NewRack},   {8, false, Next::NextBall}, {2, false, Next::NewRack},
                          {5, true, Next::NewRack}};
    ScoreCore core(ScoreCore::Rules::Versus());
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.n) + " in frame " + std::to_string(core.round() + 1));
        const ScoreCore::Outcome o = core.SetScore(s.n);
        EXPECT_EQ(o.passesTurn, s.passes);
        EXPECT_EQ(o.next, s.next);
    }
    EXPECT_EQ(core.frame(3).throwTexts, (Texts{"0", "0"}));
    EXPECT_FALSE(core.frame(3).scoreText);  // a frame worth nothing leaves its cell as it was
    EXPECT_EQ(core.frame(1).scoreText, "20");
    EXPECT_EQ(core.frame(2).scoreText, "10");
    EXPECT_EQ(core.allScore(), 7 + 20 + 10 + 15);
}
