#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bowling/ThrowCycle.h"
#include "content/BowlingPrefabs.h"
#include "core/GlobalVariable.h"
#include "engine/flow/ObjectPool.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/SceneFixture.h"

namespace {
// Two bowlers taking frames in turn, the next throw readied after scoring, a pause panel that does
// not stop the game: the shape of the two-player modes over the cycle.
class TwoBowlers : public ThrowCycle {
public:
    TwoBowlers()
        : ThrowCycle(Rules{.cards = {ScoreCore::Rules::Versus(), ScoreCore::Rules::Versus()},
                           .nextBallBeforeScoring = false,
                           .pauseStopsTime = false}) {}

    std::map<int, std::vector<int>> throws;  // what each side will knock down, in order
    std::vector<int> thrown;                 // who threw, throw after throw
    std::vector<int> readied;                // for whom a next throw was readied
    int ends = 0;
    bool paused = false;

protected:
    int TakeThrowCount() override {
        std::vector<int>& left = throws[thrower()];
        thrown.push_back(thrower());
        const int pins = left.front();
        left.erase(left.begin());
        return pins;
    }
    void PrepareNextThrow() override {
        readied.push_back(thrower());
        ThrowCycle::PrepareNextThrow();
    }
    void GameOver() override { ++ends; }
    void ShowPausePanel() override { paused = true; }
    bool PausePanelShown() const override { return paused; }
};

class ThrowCycleTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Debug::SetEcho(false);
        GlobalVariable::ResetToStartValues();
        RegisterBowlingPrefabs();
        GameObject::Create("GamePool")->AddComponent<ObjectPool>("GamePool");
        cycle = GameObject::Create("Cycle")->AddComponent<TwoBowlers>();
        Step(1);
    }
    void TearDown() override {
        Debug::SetEcho(true);
        SceneFixture::TearDown();
    }
    TwoBowlers* cycle = nullptr;
};
}  // namespace

TEST_F(ThrowCycleTest, TwoBowlersTakeFramesInTurnAndTheGameEndsWhenBothHaveFinished) {
    ASSERT_TRUE(cycle->bottleObject);
    cycle->throws[0] = {10, 0, 0, 0, 0, 0, 0, 10, 10, 10};
    cycle->throws[1] = {3, 4, 5, 5, 0, 0, 0, 0, 7, 3, 2};
    std::vector<Transform*> racks{cycle->bottleObject};
    int throwsLeft = 21;
    while (!GlobalVariable::isGameOver && throwsLeft-- > 0) {
        cycle->ShowScore();
        if (cycle->bottleObject != racks.back()) racks.push_back(cycle->bottleObject);
        Step(1);
        if (!GlobalVariable::isGameOver) {
            EXPECT_EQ(cycle->ends, 0);
        }
    }
    ASSERT_TRUE(GlobalVariable::isGameOver);
    EXPECT_EQ(cycle->ends, 1);
    // A side keeps the turn for all the balls of its frame; the first side's last frame does not
    // end the game.
    const std::vector<int> order = {0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(cycle->thrown, order);
    // Every throw but the last readies the next one, for whoever throws it.
    EXPECT_EQ(cycle->readied, std::vector<int>(order.begin() + 1, order.end()));
    EXPECT_EQ(cycle->card(0).allScore(), 40);
    EXPECT_EQ(cycle->card(1).allScore(), 29);
    // A fresh rack after each side's first four frames, after the first side's three strikes, and
    // after the second side's spare and its last ball.
    EXPECT_EQ(racks.size(), 1u + 8 + 3 + 2);

    // A throw scored after the end ends nothing again.
    cycle->throws[cycle->thrower()].push_back(0);
    cycle->ShowScore();
    EXPECT_EQ(cycle->ends, 1);

    // The game's pause shows the panel and lets play go on.
    cycle->PauseGame();
    EXPECT_TRUE(cycle->paused);
    EXPECT_EQ(Time::timeScale, 1.0f);
}
