#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/BowlingPrefabs.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueLayout.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/flow/ObjectPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LaneScene.h"
#include "tests/support/SceneFixture.h"
#include "versus/VSPlayerBallController.h"
#include "versus/VSPlayerBowl.h"
#include "versus/VSPlayerBowlManage.h"
#include "versus/VSPlayerManage.h"

namespace {
std::vector<std::string> g_shopAnim;
int g_outs = 0;
void NoteShopAnim(const EventData& d) {
    if (const auto* s = std::get_if<std::string>(&d)) g_shopAnim.push_back(*s);
}
void NoteOut(const EventData&) {
    ++g_outs;
}

// Counts physics steps, so the computer's throw can be timed in steps.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// A lane with the versus rack, the pool and a camera at the default pose; balls are spawned from
// "BowlVS" at the foul line as the versus game spawns them.
class ComputerBowlerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GlobalVariable::ResetToStartValues();
        GlobalVariable::scaleX = GlobalVariable::scaleY = 1;
        GlobalVariable::VSPlayeBattleIndex = 2;
        g_shopAnim.clear();
        g_outs = 0;
        auto* events = EventsManage::GetInstance();
        events->AttachEvent(EventsKey::ShopAnim, &NoteShopAnim);
        events->AttachEvent(EventsKey::BowlOutArea, &NoteOut);
        VSPlayerBowl::player1TempScore = &pins1;
        VSPlayerBowl::player2TempSocre = &pins2;
        RegisterBowlingPrefabs();
        camera = LaneScene::MainCamera();
        BuildVenue();
        pool = LaneScene::GamePool();
        rack = pool->Spawn("BottleVS")->gameObject()->GetComponent<VSPlayerBowlManage>();
        rack->transform->SetPosition(VenueLayout::kRackPosition);
        counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    }
    void TearDown() override {
        auto* events = EventsManage::GetInstance();
        events->DetachEvent(EventsKey::ShopAnim, &NoteShopAnim);
        events->DetachEvent(EventsKey::BowlOutArea, &NoteOut);
        VSPlayerBowl::player1TempScore = VSPlayerBowl::player2TempSocre = nullptr;
        SceneFixture::TearDown();
    }

    // A new ball; in computer mode with `moves` sideways moves to make.
    VSPlayerBallController* NewBall(bool isController, int moves = 0, float x = 0) {
        Transform* t = pool->Spawn("BowlVS");
        t->SetPosition({x, 0.2f, -9.2f});
        t->SetRotation(Quaternion::identity());
        auto* ball = t->gameObject()->GetComponent<VSPlayerBallController>();
        ball->InitBowl(isController, rack);
        if (!isController) ball->aiMoveTime = moves;
        return ball;
    }
    void KnockAllBut(std::initializer_list<int> standing) {
        for (int i = 0; i < Rack::kPinCount; ++i) rack->Pin(i)->isScore = true;
        for (int i : standing) rack->Pin(i)->isScore = false;
    }
    // Steps until the ball has gone; false after 20 s.
    bool UntilGone() {
        return RunUntil([] { return g_outs > 0; }, 1200);
    }

    int pins1 = 0, pins2 = 0;
    Transform* camera = nullptr;
    ObjectPool* pool = nullptr;
    VSPlayerBowlManage* rack = nullptr;
    StepCounter* counter = nullptr;
};
}  // namespace

TEST_F(ComputerBowlerTest, WithoutSideMovesItSwingsBackHoldsHalfASecondThenRollsFromTheMiddle) {
    VSPlayerBallController* ball = NewBall(false, 0);
    ASSERT_TRUE(RunUntil([] { return !g_shopAnim.empty(); }, 300));
    // About 16 steps of back-swing from y 0.2, then the hold of 25 steps.
    EXPECT_NEAR(counter->steps, 16 + 26, 2);
    const Vector3 lifted = ball->transform->position();
    EXPECT_FLOAT_EQ(lifted.x, 0);
    EXPECT_GT(lifted.y, VSPlayerBallController::kBackSwingHeight);
    EXPECT_LE(lifted.y, VSPlayerBallController::kBackSwingHeight + VSPlayerBallController::kBackSwingStep);
    EXPECT_NEAR(lifted.z, -9.2f - 16 * VSPlayerBallController::kBackSwingStep, 0.02f);
    EXPECT_EQ(g_shopAnim, std::vector<std::string>{"1"});
    EXPECT_TRUE(ball->ballRigidbody->isKinematic());
    const int committed = counter->steps;
    ASSERT_TRUE(RunUntil([&] { return !ball->ballRigidbody->isKinematic(); }, 60));
    EXPECT_LE(counter->steps - committed, 5);  // released after 0.05 s

    ASSERT_TRUE(UntilGone());
    EXPECT_EQ(g_shopAnim.size(), 1u);
    EXPECT_GT(pins2, 0);  // the head pin is hit, for the computer's side
    EXPECT_EQ(pins1, 0);
    EXPECT_FALSE(pool->IsSpawned(ball->transform));
    EXPECT_EQ(camera->position(), GlobalVariable::cameraBattlePostion);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, VSPlayerBallController::kFineStep);
}

TEST_F(ComputerBowlerTest, OnAFullRackItDriftsATenthPerUnitUntilWithinATenthOfTheHeadPin) {
    VSPlayerBallController* ball = NewBall(false, 0, -0.2f);
    ASSERT_TRUE(RunUntil([&] { return !ball->ballRigidbody->isKinematic(); }, 300));
    const Vector3 start = ball->transform->position();
    ASSERT_TRUE(RunUntil([&] { return ball->transform->position().z > start.z + 0.5f; }, 300));
    const Vector3 mid = ball->transform->position();
    EXPECT_NEAR(mid.x - start.x, 0.1f * (mid.z - start.z), 0.002f);
    ASSERT_TRUE(RunUntil([&] { return ball->transform->position().z > 5; }, 600));
    const float x = ball->transform->position().x;
    EXPECT_GE(x, -0.1f);
    EXPECT_LT(x, -0.095f);  // then straight on
}

TEST_F(ComputerBowlerTest, APartRackIsAimedAtTheHighestStandingPin) {
    struct Case {
        std::initializer_list<int> standing;
        int count, aimed;
    };
    // Pin 7 stands behind pin 3: the higher index is the one aimed at; with none, pin 0.
    const Case cases[] = {{{3, 7}, 2, 7}, {{}, 0, 0}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, 8}};
    for (const Case& c : cases) {
        KnockAllBut(c.standing);
        EXPECT_EQ(rack->GetUnDownBottleNumber(), c.count);
        EXPECT_EQ(rack->GetUnDownBottle(), c.aimed);
        VSPlayerBallController* ball = NewBall(false);
        EXPECT_EQ(ball->aiUnDownBottleCount, c.count);
        EXPECT_EQ(ball->unDownBottleNumber, c.aimed);
        pool->Despawn(ball->transform);
    }
    KnockAllBut({3, 7});
    VSPlayerBallController* ball = NewBall(false);
    EXPECT_FLOAT_EQ(ball->Steering(0), -0.05f);
    EXPECT_FLOAT_EQ(ball->Steering(-0.3f), 0.05f);
    EXPECT_FLOAT_EQ(ball->Steering(-0.125f), 0);
    // Rolled from the middle it homes on pin 7's line, wobbling about it.
    ASSERT_TRUE(RunUntil([&] { return ball->transform->position().z > 6; }, 900));
    EXPECT_NEAR(ball->transform->position().x, -0.125f, 0.01f);

    for (int i = 0; i < Rack::kPinCount; ++i) rack->Pin(i)->isScore = false;
    VSPlayerBallController* full = NewBall(false);
    EXPECT_FLOAT_EQ(full->Steering(-0.15f), 0.1f);
    EXPECT_FLOAT_EQ(full->Steering(0.1f), 0);
    EXPECT_FLOAT_EQ(full->Steering(0.11f), -0.1f);
}

TEST_F(ComputerBowlerTest, TheClockRunningOutDuringSideMovesKeepsThemButSkipsTheBackSwing) {
    VSPlayerBallController* ball = NewBall(false, 2);
    Step(30);
    ball->AutoShoot(true);
    ball->AutoShoot(true);  // once committed, nothing more
    EXPECT_EQ(g_shopAnim, std::vector<std::string>{"1"});
    EXPECT_TRUE(ball->isAiShoot);
    // Both moves come first: 2 s, then the first move; the ball stays at the line meanwhile.
    ASSERT_TRUE(RunUntil([&] { return ball->aiMoveTime == 0; }, 300));
    EXPECT_FLOAT_EQ(ball->transform->position().z, -9.2f);
    ASSERT_TRUE(RunUntil([&] { return !ball->ballRigidbody->isKinematic(); }, 300));
    const Vector3 released = ball->transform->position();
    EXPECT_LT(released.y, 0.25f);  // no back-swing
    bool onTarget = false;
    for (float x : ball->aiPostion) onTarget = onTarget || std::fabs(released.x - x) < 1e-4f;
    EXPECT_TRUE(onTarget) << released.x;
    ASSERT_TRUE(UntilGone());
}

TEST_F(ComputerBowlerTest, ThePlayersBallHidesTheScoresAtTheTouchAndAnnouncesItsThrow) {
    // Only the controller's score panel takes part: the controller itself does not run.
    auto* manage = GameObject::Create("VSPlayerManage")->AddComponent<VSPlayerManage>();
    manage->SetEnabled(false);
    VSPlayerBowl::player1TempScore = &pins1;
    VSPlayerBowl::player2TempSocre = &pins2;
    GameObject* panel = GameObject::Create("Scores");
    manage->scores = panel->AddComponent<RectTransform>();
    manage->scores->SetAnchoredPosition({VSPlayerManage::kScoresShownX, 0});
    GlobalVariable::VSPlayeBattleIndex = 1;
    VSPlayerBallController* ball = NewBall(true);
    ball->AutoShoot(true);  // the computer's clock does not act on the player's ball
    EXPECT_TRUE(g_shopAnim.empty());
    input.Press({540, 300}).MoveTo({700, 280}, 0.2f).Wait(0.3f);
    ASSERT_TRUE(RunUntil([&] { return input.Idle(); }, 120));
    Step(2);
    EXPECT_FLOAT_EQ(manage->scores->anchoredPosition().x, VSPlayerManage::kScoresHiddenX);
    const Vector3 held = ball->transform->position();
    ball->AutoShoot(false);  // the clock ran out while dragging: thrown from where it stands
    EXPECT_TRUE(VSPlayerBallController::pushed);
    EXPECT_EQ(g_shopAnim, std::vector<std::string>{"0"});
    EXPECT_GT(held.x, 0.02f);
    ball->AutoShoot(false);
    EXPECT_EQ(g_shopAnim.size(), 1u);
    input.Release();
    // The shadow stays past the line and leaves with the ball at the next step.
    ASSERT_TRUE(RunUntil([&] { return ball->isOutArea; }, 600));
    EXPECT_TRUE(pool->IsSpawned(ball->ballShadow));
    ASSERT_TRUE(UntilGone());
    EXPECT_GT(pins1, 0);
    EXPECT_EQ(pins2, 0);
}
