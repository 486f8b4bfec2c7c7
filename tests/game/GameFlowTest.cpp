/*
 * Plays the bowling scene on the headless engine and checks scoring, tips, panels, pausing, trials
 * and payment. A test calls EnterGame, which loads the scene, and then UntilBallWaits when it
 * needs a ball, since there is none before the camera's opening move is over. Throws are made by a
 * scripted finger, or handed straight to the scoring through Score when the roll does not matter.
 * Event handlers record into `tips` and `restAll`, which SetUp clears. The bot tests play whole
 * games from a seed, and CheckGameReport replays the printed throws on a separate ScoreCore.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "bowling/ScoreCore.h"
#include "bowling/ScoreItem.h"
#include "content/AimGuide.h"
#include "content/venue/VenueLayout.h"
#include "core/EventsManage.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/GameSceneFixture.h"

namespace {
// The handlers are plain functions and cannot capture the fixture, so what they record lives at
// namespace scope and outlasts a single test.
std::vector<std::string> tips;
int restAll = 0;
void RecordTip(const EventData& d) {
    tips.push_back(EventsManage::Text(d));
}
void RecordRestAll(const EventData&) {
    ++restAll;
}

class GameFlowTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        tips.clear();
        restAll = 0;
        EventsManage::GetInstance()->AttachEvent(EventsKey::ShowTips, RecordTip);
        EventsManage::GetInstance()->AttachEvent(EventsKey::BottleRestAll, RecordRestAll);
    }
    void TearDown() override {
        // Detaching names the same functions as attaching, so a handler added in SetUp needs its
        // line here too.
        EventsManage::GetInstance()->DetachEvent(EventsKey::ShowTips, RecordTip);
        EventsManage::GetInstance()->DetachEvent(EventsKey::BottleRestAll, RecordRestAll);
        GameSceneFixture::TearDown();
    }

    // One throw of `pins`, scored as the end of the wait scores it.
    void Score(int pins) {
        // ShowScore works from tempScore, so the count has to be set first. No ball rolls and no
        // frame runs here; a test that relies on later frames has to step them itself.
        game->tempScore = pins;
        game->ShowScore();
    }
    // The ball thrown straight down the middle by a finger, until it has left the lane.
    void ThrowAndWaitForTheBallToLeave() {
        // The finger stays at x = 540 from press to release, so the swipe has no sideways part.
        input.Press({540, 450}).Wait(0.1f).MoveTo({540, 800}, 0.1f).Release();
        ASSERT_TRUE(RunUntil([] { return BallController::pushed; }, 120));
        BallController* ball = game->ballController;
        // The ball is switched off when it leaves the lane. The throw is not scored yet at that
        // point; the wait for the pins has just begun.
        ASSERT_TRUE(RunUntil([ball] { return !ball->gameObject->activeSelf(); }, 600));
    }
    // `frame` counts from 0, like game->round.
    bool Highlighted(int frame) const {
        return game->scoreItems[static_cast<size_t>(frame)]->block->gameObject->activeSelf();
    }
};

TEST_F(GameFlowTest, TheSceneStartsWithAnEmptyCardAndTheFirstBallComesAtTheEndOfTheOpeningMove) {
    EnterGame();
    Step(1);
    EXPECT_EQ(HostCalls("showBanner"), 1);
    EXPECT_FALSE(GlobalVariable::isGameOver);
    EXPECT_TRUE(game->bottleObject && game->bottleObject->gameObject()->activeInHierarchy());
    EXPECT_FALSE(game->ballController);  // not before the camera has arrived
    for (ScoreItem* item : game->scoreItems)
        for (Text* cell : item->scoreTexts) EXPECT_EQ(cell->text(), "");
    EXPECT_EQ(game->totalScore->text(), "Total : 0");
    EXPECT_EQ(game->playerName->text(), "Player");

    UntilBallWaits();
    Camera* cam = Camera::main();
    EXPECT_LT((cam->transform->position() - GlobalVariable::cameraDefaultPostion).magnitude(), 1e-4f);
    EXPECT_LT((game->ballController->transform->position() - GameManage::kBallStart).magnitude(), 1e-4f);
    // The whole list is compared, so a second tip during the opening move would fail as well.
    EXPECT_EQ(tips, std::vector<std::string>{"letGo"});
    EXPECT_TRUE(Highlighted(0));
}

TEST_F(GameFlowTest, EachThrowAppliesTheFrameRuleTipsAndRacksThroughToTheEndOfTheGame) {
    EnterGame();
    UntilBallWaits();
    tips.clear();
    struct Throw {
        int pins;
        const char* tip;  // "" none
        bool newRack;
        int round, ball;  // what comes next
    };
    // `round` counts frames from 0 and `ball` from 1. The 10 after a 0 falls on the second ball,
    // so it is a spare and gets "sharp", not "strike". In the last frame a strike keeps round 4
    // and brings a new rack for the next ball; the final 6 ends the game, so both numbers stay as
    // they were.
    const Throw game1[] = {
        {10, "strike", true, 1, 1},   {7, "letSharp", false, 1, 2}, {3, "sharp", true, 2, 1},
        {4, "letSharp", false, 2, 2}, {2, "", true, 3, 1},          {0, "letSharp", false, 3, 2},
        {10, "sharp", true, 4, 1},    {10, "strike", true, 4, 2},   {10, "strike", true, 4, 3},
        {6, "", false, 4, 3},
    };
    for (const Throw& t : game1) {
        SCOPED_TRACE(t.pins);
        tips.clear();
        // restAll keeps growing through the table, so each throw is judged by the difference.
        const int racks = restAll;
        // Kept for comparison only; once a new rack is in place this pointer must not be followed.
        Transform* rack = game->bottleObject;
        Score(t.pins);
        // No frame has run since the throw, so the tip, the new rack and the highlight must all
        // come from ShowScore itself.
        EXPECT_EQ(tips, t.tip[0] ? std::vector<std::string>{t.tip} : std::vector<std::string>{});
        EXPECT_EQ(restAll - racks, t.newRack ? 1 : 0);
        EXPECT_EQ(game->bottleObject != rack, t.newRack);
        EXPECT_EQ(game->round, t.round);
        EXPECT_EQ(game->tempNumBowl, t.ball);
        EXPECT_TRUE(Highlighted(game->round));
        if (game->round > 0) {
            EXPECT_FALSE(Highlighted(game->round - 1));
        }
        Step(1);
    }
    EXPECT_TRUE(GlobalVariable::isGameOver);
    EXPECT_TRUE(GlobalVariable::personalIsCompleted);
    EXPECT_EQ(GlobalVariable::personalGamesToPay, 1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Count("游戏结束"), 1);
    // "2222" is logged when the game ends on a third ball, "1111" when the last frame stays open
    // after two.
    EXPECT_EQ(Count("2222"), 1);
    EXPECT_EQ(Count("Strike全中"), 2);  // the first ball of a frame only
    EXPECT_EQ(Count("Spare补中"), 2);
    EXPECT_TRUE(PanelShown(game->result));
    // 20 + 14 + 6 + 20 + 26
    EXPECT_EQ(game->totalScore->text(), "Total : 86");
    EXPECT_EQ(game->result->transform()->Find("Score/Value")->gameObject()->GetComponent<Text>()->text(),
              "86");
    EXPECT_LT((Camera::main()->transform->position() - GlobalVariable::cameraDefaultPostion).magnitude(),
              1e-4f);
}

TEST_F(GameFlowTest, AnOpenLastFrameEndsAfterTwoThrowsAndTheAdvertRuleRunsOnce) {
    EnterGame();
    UntilBallWaits();
    // The four strikes fill frames 1 to 4, and the 3 is the first ball of the last frame. With the
    // 4 that makes 7 pins, so no third ball is due.
    for (int pins : {10, 10, 10, 10, 3}) Score(pins);
    // Read before the final throw, because that throw ends the game and changes the value.
    const int chanceBefore = GlobalVariable::gameOverAd;
    Score(4);
    EXPECT_TRUE(GlobalVariable::isGameOver);
    EXPECT_EQ(Count("1111"), 1);
    // The advert rule ran: an advert was shown (and the chance reset) or the chance rose by 10.
    const bool advert = HostCalls("showInterstitialForGamePage") == 1;
    EXPECT_EQ(GlobalVariable::gameOverAd, advert ? 20 : chanceBefore + 10);
}

TEST_F(GameFlowTest, TheResultPanelSumsUpTheGameAndPlayAgainLoadsANewOne) {
    EnterGame();
    UntilBallWaits();
    // The frames make 20, 17, 12, 3 and 25, together 77. The two tens in the last frame both count
    // as strikes, which gives three with the opening one, and the fifth frame, index 4, is the
    // best.
    for (int pins : {10, 0, 10, 7, 3, 2, 1, 10, 10, 5}) Score(pins);
    ASSERT_TRUE(PanelShown(game->result));
    auto shown = [this](const std::string& path) {
        return game->result->transform()->Find(path)->gameObject()->GetComponent<Text>()->text();
    };
    EXPECT_EQ(shown("Score/Value"), std::to_string(game->card().allScore()));
    EXPECT_EQ(shown("Stats/Strikes/Value"), "3");
    EXPECT_EQ(shown("Stats/Spares/Value"), "2");
    EXPECT_EQ(shown("Stats/Best/Value"), std::to_string(game->card().frame(4).allScore));
    EXPECT_EQ(shown("Stats/Best/Frame"), "frame 5");

    Tap("Canvas/Result/Box/Again");
    Step(2);
    EXPECT_EQ(HostCalls("TrackEvent"), 1);
    // Through the loading panel (a hundred frames at least) into a fresh game.
    ASSERT_TRUE(RunUntil([] { return !GlobalVariable::isGameOver; }, 400));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), GameManage::kGameScene);
    // The loaded scene has its own GameManage, so the checks go through Instance and not through
    // the `game` of the finished one.
    ASSERT_TRUE(GameManage::Instance);
    EXPECT_FALSE(PanelShown(GameManage::Instance->result));
    EXPECT_EQ(GameManage::Instance->card().allScore(), 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(GameFlowTest, BackOrF12OpensThePauseOnceAndTheResultPanelCanBePausedToo) {
    // This answer decides which pause panel opens: "false" gives the plain one with an
    // interstitial, "true" the one that shows the native advert.
    host->SetResult("nativeAdIsReady", "false");
    EnterGame();
    UntilBallWaits();
    input.TapKey(KeyCode::F12);
    // Frames keep running at timeScale 0, so input and panels still work while game time stands
    // still.
    StepSeconds(0.1f);
    EXPECT_TRUE(PanelShown(game->pause));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(HostCalls("showInterstitialForPausePage"), 1);
    input.TapKey(KeyCode::Escape).Wait(0.1f).TapKey(KeyCode::F12);
    StepSeconds(0.5f);
    EXPECT_EQ(HostCalls("showInterstitialForPausePage"), 1);  // the panel is showing: nothing more
    Tap("Canvas/Pause/Box/Resume");
    EXPECT_FALSE(PanelShown(game->pause));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(HostCalls("hideNative"), 1);

    host->SetResult("nativeAdIsReady", "true");
    input.TapKey(KeyCode::Escape);
    StepSeconds(0.1f);
    EXPECT_TRUE(PanelShown(game->pauseForAd));
    EXPECT_FALSE(PanelShown(game->pause));
    EXPECT_EQ(HostCalls("showNative"), 1);
    Tap("Canvas/PauseForAd/Box/Resume");

    // Five frames of two balls without a pin: ten throws end the game.
    for (int i = 0; i < 10; ++i) Score(0);
    ASSERT_TRUE(PanelShown(game->result));
    input.TapKey(KeyCode::Escape);
    StepSeconds(0.1f);
    EXPECT_TRUE(PanelShown(game->pauseForAd));
}

TEST_F(GameFlowTest, PausingFreezesTheRollingBallAndTheWaitAndResumingGoesOnFromThere) {
    EnterGame();
    UntilBallWaits();
    BallController* ball = game->ballController;
    input.Press({540, 450}).Wait(0.1f).MoveTo({540, 800}, 0.1f).Release();
    // Pausing has to catch the ball on its way, so the test waits until it is past z = -2 but has
    // not yet left the lane.
    ASSERT_TRUE(
        RunUntil([&] { return BallController::pushed && ball->transform->position().z > -2.0f; }, 300));
    input.TapKey(KeyCode::F12);
    StepSeconds(0.1f);
    const Vector3 frozen = ball->transform->position();
    StepSeconds(3.0f);
    EXPECT_EQ(ball->transform->position().z, frozen.z);
    Tap("Canvas/Pause/Box/Resume");
    EXPECT_GT(ball->transform->position().z, frozen.z);

    ASSERT_TRUE(RunUntil([ball] { return !ball->gameObject->activeSelf(); }, 600));
    // Game time, which does not advance while timeScale is 0.
    const double left = Time::timeAsDouble;
    StepSeconds(1.0f);
    input.TapKey(KeyCode::F12);
    Step(2);
    const double pausedAt = Time::timeAsDouble;
    StepSeconds(5.0f);
    // A reference, so that the wait further down sees the score appear in the card itself.
    const auto& firstThrow = game->scoreItems[0]->scores[0];
    EXPECT_FALSE(firstThrow.has_value());  // the wait is held: nothing scored, no new ball
    EXPECT_FALSE(ball->gameObject->activeSelf());
    Tap("Canvas/Pause/Box/Resume");
    ASSERT_TRUE(RunUntil([&] { return firstThrow.has_value(); }, 300));
    EXPECT_TRUE(ball->gameObject->activeSelf());  // the pool's ball, back at the foul line
    // Two seconds of game time from the ball leaving, the paused stretch not counted.
    EXPECT_NEAR(Time::timeAsDouble - left, GameManage::kScoreDelay, 2.0 / 60);
    // Shows that the pause fell inside the wait: about 1 s had passed before it, and about 1 s was
    // left to run after the resume.
    EXPECT_GT(pausedAt - left, 0.9);
}

TEST_F(GameFlowTest, AtTheEndABallWaitsStillAndRemovesItselfOnceTimeRunsAgain) {
    EnterGame();
    UntilBallWaits();
    for (int i = 0; i < 10; ++i) Score(0);
    ASSERT_TRUE(GlobalVariable::isGameOver);
    BallController* ball = game->ballController;
    ASSERT_TRUE(ball && ball->gameObject->activeSelf());
    // The finished game holds timeScale at 0, so these two seconds are frames without game time.
    StepSeconds(2.0f);
    EXPECT_TRUE(ball->gameObject->activeSelf());
    EXPECT_LT((ball->transform->position() - GameManage::kBallStart).magnitude(), 1e-4f);
    // Out of sight behind the result panel, with no aim line.
    EXPECT_FALSE(ball->GetComponent<MeshRenderer>()->enabled());
    ASSERT_TRUE(ball->ballShadow);
    EXPECT_FALSE(ball->ballShadow->gameObject()->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(ball->GetComponent<AimGuide>()->line()->enabled());

    // Resuming from the pause panel sets timeScale back to 1 even with the result panel open,
    // which is how time runs again after the end.
    input.TapKey(KeyCode::Escape);
    StepSeconds(0.1f);
    Tap("Canvas/Pause/Box/Resume");
    Step(3);
    EXPECT_FALSE(ball->gameObject->activeSelf());
    StepSeconds(3.0f);
    EXPECT_FALSE(ball->gameObject->activeSelf());  // gone for good: the game is over, nothing follows
    EXPECT_EQ(Count("游戏结束"), 1);
    EXPECT_TRUE(PanelShown(game->result));
}

TEST_F(GameFlowTest, TheAimLineRunsFromTheWaitingBallToThePinsUnlessSwitchedOff) {
    EnterGame();
    UntilBallWaits();
    BallController* ball = game->ballController;
    MeshRenderer* line = ball->GetComponent<AimGuide>()->line();
    // The finger places the ball to the right; the line follows it, from the ball to the pins.
    input.Press({700, 450}).Wait(0.2f);
    StepSeconds(0.2f);
    ASSERT_TRUE(line->enabled());
    const Vector3 at = line->transform->position();
    EXPECT_NEAR(at.x, ball->transform->position().x, 1e-4f);
    // Without this, a ball and a line both left at x = 0 would pass the check above.
    EXPECT_GT(ball->transform->position().x, 0.05f);
    // The line's position is its centre and its z scale its length, so its ends lie half a length
    // to either side. The near end touches the front of the ball, and the far end stops less than
    // 0.3 short of the head pin.
    const float half = line->transform->lossyScale().z * 0.5f;
    EXPECT_NEAR(at.z - half, ball->transform->position().z + VenueLayout::kBallRadius, 1e-3f);
    EXPECT_GT(at.z + half, VenueLayout::kHeadPinZ - 0.3f);
    EXPECT_LT(at.z + half, VenueLayout::kHeadPinZ);

    Settings::SetAndSave(AimGuide::kSetting, false);
    // One frame is enough for the line to follow the setting, in both directions.
    Step(1);
    EXPECT_FALSE(line->enabled());
    Settings::SetAndSave(AimGuide::kSetting, true);
    Step(1);
    EXPECT_TRUE(line->enabled());
    // Released, the ball leaves the line behind.
    input.MoveTo({700, 800}, 0.1f).Release();
    ASSERT_TRUE(RunUntil([] { return BallController::pushed; }, 120));
    Step(1);
    EXPECT_FALSE(line->enabled());
}

TEST_F(GameFlowTest, AKeyHeldHalfASecondAfterACentredThrowSteersButKeepsTheBallOnTheLane) {
    EnterGame();
    UntilBallWaits();
    input.Press({540, 450}).Wait(0.1f).MoveTo({540, 800}, 0.1f).Release();
    ASSERT_TRUE(RunUntil([] { return BallController::pushed; }, 120));
    BallController* ball = game->ballController;
    input.HoldKey(KeyCode::RightArrow).Wait(0.5f).ReleaseKey(KeyCode::RightArrow);
    float widest = 0;
    // The loop stops at the head pin or after 600 frames; the first check after it tells a ball
    // that arrived from one that got stuck.
    for (int frame = 0; frame < 600 && ball->transform->position().z < VenueLayout::kHeadPinZ; ++frame) {
        Step(1);
        // The widest point of the whole roll is kept, because the ball could drift out and come
        // back before the pins.
        widest = std::max(widest, std::fabs(ball->transform->position().x));
    }
    EXPECT_GE(ball->transform->position().z, VenueLayout::kHeadPinZ);
    EXPECT_GT(widest, 0.15f);                        // it steered
    EXPECT_LT(widest, VenueLayout::kLaneHalfWidth);  // but the ball still rolls on the lane
}

TEST_F(GameFlowTest, LeavingThroughThePausePanelPaysNothingEvenWithAThrowStillWaitingToBeScored) {
    EnterGame();
    UntilBallWaits();
    // Nine throws fill four frames and the first ball of the last, so the next one would end the
    // game.
    for (int i = 0; i < 9; ++i) Score(0);
    ThrowAndWaitForTheBallToLeave();  // the last throw of the game, its 2 s wait running
    // Paused with the wait nearly over, so it would run out while the lobby loads.
    StepSeconds(GameManage::kScoreDelay - 0.3f);
    input.TapKey(KeyCode::F12);
    StepSeconds(0.1f);
    ASSERT_TRUE(PanelShown(game->pause));
    // Index 1 is the second ball of the last frame. If it were already scored, the game would be
    // over and the test would prove nothing.
    ASSERT_FALSE(game->scoreItems[ScoreCore::LastFrame]->scores[1].has_value());
    // Set to non-zero values here so that the zero sum after leaving shows they were cleared.
    GlobalVariable::trialInfo = Trial(3, 4, 5);
    Tap("Canvas/Pause/Box/Menu");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(GlobalVariable::trialInfo.ballTrial + GlobalVariable::trialInfo.pinTrial +
                  GlobalVariable::trialInfo.laneTrial,
              0);
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->buildIndex() == 0; }, 200));
    EXPECT_FALSE(GlobalVariable::personalIsCompleted);
    EXPECT_EQ(Count("游戏结束"), 0);
    // Longer than what was left of the wait, so a throw still scored after leaving would have paid
    // out by now.
    StepSeconds(1.0f);
    EXPECT_EQ(GlobalVariable::currentPlayer->playerCoins, 0);
}

TEST_F(GameFlowTest, ATrialBallWithAnEffectCarriesItOnEveryBallAndLeavingEndsTheTrial) {
    // Set before EnterGame, because the ball and its effect are chosen as the scene starts.
    GlobalVariable::trialInfo = Trial(15, 0, 0);  // "Phoenix", with the "Fire" effect
    EnterGame();
    UntilBallWaits();
    for (int pins : {3, 10, 4}) {
        GameObject* effect = game->ballEffect;
        ASSERT_TRUE(effect);
        // As a child of the ball the effect moves with it.
        EXPECT_EQ(effect->transform()->parent(), game->ballController->transform);
        Score(pins);
        Step(1);
        EXPECT_NE(game->ballEffect, effect);  // the last one went, a new one rides the new ball
        EXPECT_EQ(game->ballEffect->transform()->parent(), game->ballController->transform);
    }
    game->Menu();
    EXPECT_EQ(GlobalVariable::trialInfo.ballTrial, 0);
}

TEST_F(GameFlowTest, OnlyTheLanesDrawnWholeLoseTheLaneShadow) {
    for (auto [lane, shadowShown] : {std::pair{12, false}, {11, true}}) {
        GlobalVariable::trialInfo = Trial(0, 0, lane);
        EnterGame();
        Step(1);
        Transform* shadow = game->gameScene->transform()->FindChild("LaneShadow");
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->gameObject()->activeSelf(), shadowShown) << lane;
    }
}

// The card as the bot printed it must be exactly what the frame rule makes of its printed throws.
void CheckGameReport(const std::vector<std::string>& lines) {
    ScoreCore card;
    std::vector<std::string> expected;
    size_t i = 0;
    for (; i < lines.size() && lines[i].rfind("throw ", 0) == 0; ++i) {
        int frame = 0, ball = 0, pins = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "throw %d.%d: %d pins", &frame, &ball, &pins), 3) << lines[i];
        // Compared before SetScore moves the card on. The printed frame counts from 1 and round()
        // from 0, while the ball number needs no shift.
        EXPECT_EQ(frame, card.round() + 1) << lines[i];
        EXPECT_EQ(ball, card.tempNumBowl()) << lines[i];
        ASSERT_GE(pins, 0);
        ASSERT_LE(pins, 10);
        card.SetScore(pins);
    }
    EXPECT_TRUE(card.finished());
    // The shortest game is four strikes and two balls in an open last frame, 6 throws; the longest
    // is four times two balls and then three, 11.
    EXPECT_GE(i, 6u);
    EXPECT_LE(i, 11u);
    for (int f = 0; f < ScoreCore::FrameCount; ++f) {
        std::string line = "frame " + std::to_string(f + 1) + ":";
        for (const std::string& cell : card.frame(f).throwTexts) line += " " + (cell.empty() ? "-" : cell);
        line += " | " + card.frame(f).scoreText.value_or("-");
        expected.push_back(line);
    }
    expected.push_back(card.TotalText());
    // The rest of the lines must match in full, so an extra or missing line fails too.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end()), expected);
}

// Used by TEST_P and by TEST_F. Only the parameterized test has a seed to read, so PlayBotGame
// takes it as an argument and must not call GetParam.
class BotGameTest : public GameFlowTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    // A fresh run of the program on an empty data folder, started in the game and played by the bot.
    std::vector<std::string> PlayBotGame(uint64_t seed) {
        // The reset comes first; the input backend, the scenes and the start values are then set
        // up again in the order of a program start. The save file is removed before InitGame, so
        // no earlier coins count, and the seed is set before InitGame and EnterGame, so their
        // random draws depend on it too.
        Runtime::Reset();
        loop = FrameLoop();  // no fixed-step time left over from the last run
        std::filesystem::remove(dataDir() + "/GameData.txt");
        lines.clear();
        Input::SetBackend(&input);
        RegisterGameScenes();
        Random::InitState(seed);
        InitGame();
        EnterGame();
        AutoPlayer* bot = AddBot();
        // ASSERT cannot be used in a function that returns a value, so a bot that never finishes
        // is reported and the lines so far are still returned.
        EXPECT_TRUE(RunUntil([bot] { return bot->done(); }, 20000));
        throws = bot->throwsMade();
        return lines;
    }
    int throws = 0;
};

TEST_P(BotGameTest, PlaysAWholeGameByTheRulesAndIsPaidForItInTheLobby) {
    PlayBotGame(GetParam());
    CheckGameReport(lines);
    // After the throws come five frame lines and the total, so 10 throws make 16 lines.
    EXPECT_EQ(static_cast<size_t>(throws), lines.size() - 6);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    EXPECT_EQ(GlobalVariable::currentPlayer->playerCoins, 500);
    // The comma closes the number, so 5000 would not match.
    EXPECT_NE(SaveFile().find("\"playerCoins\":500,"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Seeds, BotGameTest, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(BotGameTest, TheSeedDecidesTheGame) {
    const std::vector<std::string> first = PlayBotGame(21);
    // The same seed must repeat the game line for line, which needs the fresh frame loop too:
    // leftover fixed-step time would shift the physics steps.
    EXPECT_EQ(PlayBotGame(21), first);
    EXPECT_NE(PlayBotGame(22), first);
}
}  // namespace
