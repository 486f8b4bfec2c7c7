#include <gtest/gtest.h>

#include <cmath>

#include "bowling/BallController.h"
#include "bowling/BottleManage.h"
#include "bowling/Bowl.h"
#include "bowling/GameHelp.h"
#include "content/BowlingPrefabs.h"
#include "content/art/Armatures.h"
#include "content/audio/SoundLibrary.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueLayout.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/flow/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Armature.h"
#include "tests/support/LaneScene.h"
#include "tests/support/SceneFixture.h"

namespace {
int g_outs = 0;
void NoteOut(const EventData&) {
    ++g_outs;
}

// A lane with its rack, a camera at the default pose, the pool and one ball waiting at the foul
// line, on a 1080 x 1920 screen. The ball is thrown through scripted pointer input, as a person
// throws it.
class BallThrowTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GlobalVariable::ResetToStartValues();
        GlobalVariable::scaleX = 1;
        GlobalVariable::scaleY = 1;
        g_outs = 0;
        EventsManage::GetInstance()->AttachEvent(EventsKey::BowlOutArea, &NoteOut);
        Bowl::tempScore = &pinsDown;
        RegisterBowlingPrefabs();

        camera = LaneScene::MainCamera();
        venue = BuildVenue();
        pool = LaneScene::GamePool();
        rack = pool->Spawn("Bottle")->gameObject()->GetComponent<BottleManage>();
        rack->transform->SetPosition(VenueLayout::kRackPosition);
        NewBall();
    }
    void TearDown() override {
        EventsManage::GetInstance()->DetachEvent(EventsKey::BowlOutArea, &NoteOut);
        Bowl::tempScore = nullptr;
        SceneFixture::TearDown();
    }

    void NewBall() {
        camera->SetPosition(GlobalVariable::cameraDefaultPostion);
        camera->SetRotation(Quaternion::Euler(GlobalVariable::cameraDefaultRotation));
        Transform* t = pool->Spawn("Bowl");
        t->SetPosition({0, 0.2f, -9.2f});
        t->SetRotation(Quaternion::identity());
        ball = t->gameObject()->GetComponent<BallController>();
        ball->InitBowl();
    }
    // Plays the queued gestures, then two more frames so a physics step has seen the last one.
    void Play() {
        ASSERT_TRUE(RunUntil([&] { return input.Idle(); }, 600));
        Step(2);
    }
    // Press, drag up by dy pixels, hold, lift.
    void Swipe(float dy, float x = 540, float y = 300) {
        input.Press({x, y}).MoveTo({x, y + dy}, 0.1f).Wait(0.1f).Release();
        Play();
    }
    Vector3 BallAt() const { return ball->transform->position(); }
    bool ShadowShown() const {
        return ball->ballShadow && ball->ballShadow->gameObject()->GetComponent<MeshRenderer>()->enabled();
    }
    // Fixed-step seconds until the ball has gone (BowlOutArea); -1 if it never goes.
    float SecondsUntilGone(float limit = 20) {
        const double start = Time::fixedTime;
        if (!RunUntil([&] { return g_outs > 0; }, static_cast<int>(limit * 60))) return -1;
        return static_cast<float>(Time::fixedTime - start);
    }

    int pinsDown = 0;
    Transform* camera = nullptr;
    GameObject* venue = nullptr;
    ObjectPool* pool = nullptr;
    BottleManage* rack = nullptr;
    BallController* ball = nullptr;
};
}  // namespace

TEST_F(BallThrowTest, TemplatesAreTheBallItsShadowAndTheNumberedRack) {
    EXPECT_EQ(ball->gameObject->name, "Bowl");
    ASSERT_NE(ball->ballShadow, nullptr);
    EXPECT_EQ(ball->ballShadow->gameObject()->name, "BallShadow");
    EXPECT_NE(ball->ballShadow->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(ball->ballShadow->position(), (Vector3{0, BallRoll::kShadowSpawnHeight, -9.2f}));
    EXPECT_TRUE(ball->ballRigidbody->isKinematic());
    EXPECT_EQ(ball->mainCamera, camera);
    // The computer opponent aims by these lateral places, by pin index.
    const float bottlePostionX[] = {0, -0.125f, 0.125f, -0.25f, 0, 0.25f, -0.375f, -0.125f, 0.125f, 0.375f};
    for (int i = 0; i < Rack::kPinCount; ++i) {
        SCOPED_TRACE(i);
        GameObject* pin = rack->bottles[i];
        EXPECT_EQ(pin->tag, "Bowl");
        EXPECT_EQ(pin->GetComponent<Bowl>()->index, i);
        EXPECT_EQ(pin->transform()->parent(), rack->transform);
        EXPECT_FLOAT_EQ(pin->transform()->localPosition().x, bottlePostionX[i]);
        EXPECT_EQ(rack->bottlesDefaultVector[i], pin->transform()->localPosition());
    }
}

TEST_F(BallThrowTest, ReleaseNeedsASwipeOfMoreThanAHundredPixels) {
    Swipe(100);
    EXPECT_FALSE(BallController::pushed);
    EXPECT_TRUE(ball->ballRigidbody->isKinematic());
    EXPECT_EQ(ball->startVector, Vector3::zero());  // forgotten when the finger lifts
    StepSeconds(0.5f);
    EXPECT_NEAR(BallAt().x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(BallAt().y, 0.2f);
    EXPECT_FLOAT_EQ(BallAt().z, -9.2f);

    Swipe(101);
    EXPECT_TRUE(BallController::pushed);
    EXPECT_FALSE(ball->ballRigidbody->isKinematic());
    EXPECT_TRUE(ShadowShown());
    StepSeconds(0.5f);
    EXPECT_GT(BallAt().z, -7.0f);
}

TEST_F(BallThrowTest, AimTakesTheFingersSidewaysPlaceBelowTheAimLine) {
    // Held still: no release, no wind-up; the ball follows the finger's x while it is low enough.
    input.Press({800, 400}).Wait(0.1f);
    Play();
    const float aimed = BallAt().x;
    EXPECT_GT(aimed, 0.1f);
    EXPECT_LT(aimed, VenueLayout::kLaneHalfWidth + 0.05f);
    EXPECT_FLOAT_EQ(BallAt().y, 0.2f);
    EXPECT_FLOAT_EQ(BallAt().z, -9.2f);
    // Across to the left and up: the release happens below the line, aimed left; above the line
    // (650 px) the finger no longer moves the ball, which then runs straight.
    input.MoveTo({300, 480}, 0.05f).MoveTo({300, 700}, 0.05f).Wait(0.05f).Release();
    Play();
    ASSERT_TRUE(BallController::pushed);
    const float thrown = BallAt().x;
    EXPECT_LT(thrown, -0.1f);
    StepSeconds(0.5f);
    EXPECT_NEAR(BallAt().x, thrown, 0.01f);
}

TEST_F(BallThrowTest, WindUpRisesJustAboveTheLimitThenASwipeReleasesFromThere) {
    input.Press({540, 900}).MoveTo({540, 700}, 0.05f).Wait(1.0f);
    Play();
    const Vector3 wound = BallAt();
    EXPECT_GT(wound.y, BallRoll::kWindUpHeight);
    EXPECT_LE(wound.y, BallRoll::kWindUpHeight + 200 * BallRoll::kWindUpRate + 1e-5f);
    EXPECT_NEAR(wound.z, -9.2f - (wound.y - 0.2f), 1e-4f);  // drawn back as far as it rose
    EXPECT_FALSE(ShadowShown());
    EXPECT_FALSE(BallController::pushed);

    // 100 px above the start is not enough; 101 is, measured from where the touch began.
    input.MoveTo({540, 1000}, 0.05f).Wait(0.05f);
    Play();
    EXPECT_FALSE(BallController::pushed);
    input.MoveTo({540, 1001}, 0.02f).Wait(0.05f);
    Play();
    EXPECT_TRUE(BallController::pushed);
    EXPECT_TRUE(ShadowShown());
}

TEST_F(BallThrowTest, BottomTenthAndTwoFingersAreIgnored) {
    // A touch begins at 300 and slides into the bottom tenth (192 px), where it lifts: that end is
    // never seen, so the start at 300 stays.
    input.Press({540, 300}).MoveTo({540, 100}, 0.05f).Release();
    Play();
    // The next touch begins down there: it sets no start point. Sliding up, 80 px above the old start
    // does nothing (it would be 280 px above its own), 101 releases.
    input.Press({540, 100}).Wait(0.05f).MoveTo({540, 380}, 0.05f).Wait(0.05f);
    Play();
    EXPECT_FALSE(BallController::pushed);
    input.MoveTo({540, 401}, 0.02f).Wait(0.05f).Release();
    Play();
    EXPECT_TRUE(BallController::pushed);

    // Two fingers: no aim and no release.
    ASSERT_GT(SecondsUntilGone(), 0);
    NewBall();
    const Vector3 before = BallAt();
    input.Press({900, 300}).SetTouchCount(2).MoveTo({900, 640}, 0.1f).Wait(0.1f).Release();
    Play();
    EXPECT_FALSE(BallController::pushed);
    EXPECT_EQ(BallAt(), before);
}

TEST_F(BallThrowTest, TiltSteersSixHundredthsOfTheSpeed) {
    struct Case {
        float tilt;
        float axis;
        float drift;  // sideways per unit forward
    };
    const Case cases[] = {{0, 0, 0}, {0.5f, 0, 0.06f}, {-0.5f, 0, -0.06f}, {0.5f, -1, -0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " axis " << c.axis);
        if (&c != cases) NewBall();
        g_outs = 0;
        input.SetTilt(c.tilt).SetAxis(c.axis);
        Swipe(150);
        ASSERT_TRUE(BallController::pushed);
        const Vector3 from = BallAt();
        StepSeconds(0.5f);  // on the lane still, short of the gutters
        const Vector3 to = BallAt();
        EXPECT_GT(to.z - from.z, 2.0f);
        EXPECT_NEAR((to.x - from.x) / (to.z - from.z), c.drift, 0.003f);
        input.SetTilt(0).SetAxis(0);
        Play();
        ASSERT_GT(SecondsUntilGone(), 0);
    }
}

TEST_F(BallThrowTest, AFreeRollReachesTheEndAboutThreeAndAHalfSecondsAfterRelease) {
    input.Press({540, 300}).MoveTo({540, 500}, 0.04f);
    ASSERT_TRUE(RunUntil([&] { return BallController::pushed; }, 60));
    const double released = Time::fixedTime;
    ASSERT_TRUE(RunUntil([&] { return ball->isOutArea; }, 600));
    EXPECT_NEAR(Time::fixedTime - released, 3.5, 0.1);
    EXPECT_FALSE(pool->IsSpawned(ball->ballShadow));  // the shadow goes at the line
    EXPECT_TRUE(pool->IsSpawned(ball->transform));
    EXPECT_EQ(g_outs, 0);
    ASSERT_GT(SecondsUntilGone(), 0);
    EXPECT_EQ(g_outs, 1);
    EXPECT_FALSE(pool->IsSpawned(ball->transform));
    EXPECT_EQ(camera->position(), GlobalVariable::cameraBattlePostion);
    EXPECT_GT(pinsDown, 0);
}

TEST_F(BallThrowTest, GameOverRemovesANewBallAtItsFirstStep) {
    GlobalVariable::isGameOver = true;
    NewBall();
    Transform* shadow = ball->ballShadow;
    ASSERT_NE(shadow, nullptr);
    Step(2);
    EXPECT_EQ(g_outs, 2);  // the ball made in SetUp and this one, once each
    EXPECT_FALSE(pool->IsSpawned(ball->transform));
    EXPECT_FALSE(pool->IsSpawned(shadow));
    Step(10);
    EXPECT_EQ(g_outs, 2);
}

TEST_F(BallThrowTest, EveryThrowEnds) {
    // Nothing under the lane: the ball falls as it rolls and still leaves at the line.
    venue->SetActive(false);
    Swipe(150);
    EXPECT_GT(SecondsUntilGone(), 0);
    EXPECT_LT(BallAt().y, -1.0f);

    // A wall across the lane holds the ball: the throw still ends.
    venue->SetActive(true);
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->size = {4, 2, 0.2f};
    wall->transform()->SetPosition({0, 0.5f, 0});
    g_outs = 0;
    NewBall();
    Swipe(150);
    const float seconds = SecondsUntilGone();
    EXPECT_GT(seconds, BallRoll::kMaxRollSeconds - 0.5f);
    EXPECT_LT(BallAt().z, 0.0f);
}

TEST_F(BallThrowTest, AfterAFirstThrowTheStandingPinsAreBackExactlyAndTheFallenGone) {
    // Aimed at the right edge of the rack, so some pins stay up.
    input.Press({780, 300}).MoveTo({780, 500}, 0.04f);
    ASSERT_TRUE(RunUntil([&] { return BallController::pushed; }, 60));
    ASSERT_GT(SecondsUntilGone(), 0);
    StepSeconds(2.0f);  // the controller's wait, while pins settle
    ASSERT_GT(pinsDown, 0);
    ASSERT_LT(pinsDown, 10);

    EventsManage::GetInstance()->TriigerEvent(EventsKey::BottleClear);
    EventsManage::GetInstance()->TriigerEvent(EventsKey::BottleReset);
    for (int i = 0; i < Rack::kPinCount; ++i) {
        if (rack->bottles[i]->GetComponent<Bowl>()->isScore) continue;
        EXPECT_EQ(rack->bottles[i]->transform()->localPosition(), VenueLayout::PinRestPosition(i)) << i;
        EXPECT_EQ(rack->bottles[i]->transform()->localRotation(), Quaternion::identity()) << i;
    }
    // And they stay there (settled within a millimetre) once the physics runs again.
    StepSeconds(0.5f);
    int standing = 0;
    for (int i = 0; i < Rack::kPinCount; ++i) {
        SCOPED_TRACE(i);
        GameObject* pin = rack->bottles[i];
        if (pin->GetComponent<Bowl>()->isScore) {
            EXPECT_FALSE(pin->activeSelf());
            continue;
        }
        ++standing;
        const Vector3 rest = VenueLayout::PinRestPosition(i);
        EXPECT_NEAR(pin->transform()->localPosition().x, rest.x, 1e-3f);
        EXPECT_NEAR(pin->transform()->localPosition().y, rest.y, 1e-3f);
        EXPECT_NEAR(pin->transform()->localPosition().z, rest.z, 1e-3f);
        EXPECT_LT(Quaternion::Angle(pin->transform()->localRotation(), Quaternion::identity()), 0.5f);
    }
    EXPECT_EQ(standing, 10 - pinsDown);
}

TEST_F(BallThrowTest, TheRollAndTheFirstPinTouchedSoundOnceFullForTheFrontPins) {
    auto backend = std::make_unique<NullAudio>();
    NullAudio* audio = backend.get();
    Audio::Use(std::move(backend));
    SoundLibrary::RegisterPrefab();
    Prefabs::Instantiate("SoundManage");
    ASSERT_NE(SoundManage::Instance, nullptr);
    struct Case {
        float x;
        const char* hit;
    };
    // Down the middle the head pin is touched first; along the right edge, pin 9 of the back row.
    for (const Case& c : {Case{0, "bowlHitFull"}, Case{0.41f, "bowlHitSmall"}}) {
        SCOPED_TRACE(c.x);
        audio->ClearCalls();
        if (c.x != 0) {
            g_outs = 0;
            rack->gameObject->SetActive(false);
            rack = pool->Spawn("Bottle")->gameObject()->GetComponent<BottleManage>();
            rack->transform->SetPosition(VenueLayout::kRackPosition);
            NewBall();
            ball->transform->SetPosition({c.x, 0.2f, -9.2f});
        }
        Swipe(150, 540, 700);  // above the aim line: the ball keeps its place
        ASSERT_TRUE(BallController::pushed);
        EXPECT_GT(SecondsUntilGone(), 0);
        EXPECT_EQ(audio->OneShots(), (std::vector<std::string>{"rollBall", c.hit}));
    }
    Audio::Close();
}

TEST_F(BallThrowTest, PinViewStepIsFineOnlyWhileThePhoneHintStillPlays) {
    GameObject* hints = GameObject::Create("GameHelp");
    auto* help = hints->AddComponent<GameHelp>();
    help->phoneArmature = Armatures::Build(hints->transform(), "Phone", Armatures::Phone());
    help->helpArmature = Armatures::Build(hints->transform(), "Hand", Armatures::Hand());
    ASSERT_EQ(GameHelp::instance, help);
    for (bool stillPlaying : {true, false}) {
        SCOPED_TRACE(stillPlaying);
        if (!stillPlaying) {
            ASSERT_GT(SecondsUntilGone(), 0);
            g_outs = 0;
            NewBall();
        }
        help->PlayHelpArmature();
        EXPECT_TRUE(help->helpArmature->gameObject->activeSelf());
        Swipe(150);
        ASSERT_TRUE(BallController::pushed);
        EXPECT_FALSE(help->helpArmature->gameObject->activeSelf());
        EXPECT_TRUE(help->phoneArmature->gameObject->activeSelf());
        EXPECT_TRUE(help->phoneArmature->IsPlaying("phone"));
        // Played quickly, the phone's turns are over before the ball reaches the pins.
        help->phoneArmature->timeScale = stillPlaying ? 1.0f : 4.0f;
        ASSERT_TRUE(RunUntil([&] { return BallAt().z >= BallRoll::kCameraSwitchZ; }, 400));
        EXPECT_EQ(Time::fixedDeltaTime, BallRoll::kThrowStep);
        Step(2);  // at least one physics step
        EXPECT_EQ(Time::fixedDeltaTime, stillPlaying ? GameHelp::kFineStep : BallRoll::kThrowStep);
        EXPECT_EQ(help->phoneArmature->gameObject->activeSelf(), !stillPlaying);
        StepSeconds(0.3f);
        EXPECT_EQ(Time::fixedDeltaTime, stillPlaying ? GameHelp::kFineStep : BallRoll::kThrowStep);
    }
    // The next ball sets the throw's step again.
    NewBall();
    EXPECT_EQ(Time::fixedDeltaTime, BallRoll::kThrowStep);
}
