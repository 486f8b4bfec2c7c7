/*
 * Checks the easing curves, single tweens, sequences and the object pool by running frames and
 * reading the values they drive. A test starts its tweens, calls Step with a number of frames of
 * 1/60 s, and compares the result with the point the timeline should have reached.
 * Tween::ActiveCount covers the running tweens together, so a test that expects 0 must have ended
 * each one it started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flow/Ease.h"
#include "engine/flow/ObjectPool.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/Tween.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Time.h"
#include "tests/support/SceneFixture.h"

using ::testing::ElementsAre;

namespace {
class TweenTest : public SceneFixture {
protected:
    float value = 0;
    // The start value is not passed in; the getter supplies it, and the setter writes each new
    // value back to the same field.
    Tween FloatTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST(Ease, CurvesKeepTheirEndsAndShape) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The middle values follow from the formulas: InQuad is 0.5 * 0.5 = 0.25, and OutQuad is its
    // mirror, 1 - 0.25 = 0.75. OutBounce is already in its second arc at one half.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f}, {Ease::InOutCirc, 0.5f},
        {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5) << static_cast<int>(c.ease);
    }
    Ease e = Ease::Linear;
    EXPECT_TRUE(EaseFromName("OutBounce", e));
    EXPECT_EQ(e, Ease::OutBounce);
    EXPECT_FALSE(EaseFromName("OutElastic", e));
}

TEST_F(TweenTest, ReachesTheEndAfterItsDelayAndCompletesOnce) {
    int completed = 0;
    FloatTo(10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    value = 2;  // the start value is read when the delay has passed
    Step(15);
    EXPECT_FLOAT_EQ(value, 2);
    Step(15);
    // The delay used up the first 15 frames, so the tween is 0.25 s into its 0.5 s: 2 + (10 - 2) *
    // 0.5 = 6.
    EXPECT_NEAR(value, 6, 0.01);
    // One frame more than the remaining 0.25 s, so that rounding in the summed frame times cannot
    // leave the tween just short of its end.
    Step(16);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float yoyo = 0;
    Tween::To([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::Linear);
    FloatTo(1, 0.5f).SetLoops(-1).SetEase(Ease::Linear);
    Step(45);  // 0.75 s: the yoyo is halfway back, the endless one halfway through its second cycle
    EXPECT_NEAR(yoyo, 0.5f, 0.02);
    EXPECT_NEAR(value, 0.5f, 0.02);
    Step(20);
    EXPECT_FLOAT_EQ(yoyo, 0);  // two legs end where it began
    // The endless tween is the one still running.
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenTest, UnscaledTweensPlayWhilePausedAndTargetsKillTheirTweens) {
    GameObject* go = GameObject::Create("panel");
    Tween scaled = DOLocalMove(go->transform(), {0, 10, 0}, 0.5f);
    FloatTo(1, 0.5f).SetUpdate(true).SetEase(Ease::Linear);
    Time::timeScale = 0;
    // 31 frames are just over the 0.5 s of the unscaled tween, while the scaled one gets no time
    // at all.
    Step(31);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(go->transform()->localPosition().y, 0);
    Time::timeScale = 1;
    Step(5);
    EXPECT_GT(go->transform()->localPosition().y, 0);
    GameObject::Destroy(go);
    Step();
    EXPECT_FALSE(scaled.IsActive());
    // The unscaled tween finished by itself earlier, so this depends on the destroyed object
    // taking its own tween with it.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, PauseKillAndComplete) {
    int completed = 0;
    Tween t = FloatTo(4, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(30);
    t.Pause();
    float paused = value;
    Step(30);
    EXPECT_FLOAT_EQ(value, paused);
    t.Play();
    // Complete jumps to the end value and runs the callback, whereas Kill further down leaves the
    // value where it is and runs nothing. The count therefore stays at 1.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());

    Tween k = FloatTo(0, 1.0f).OnComplete([&] { ++completed; });
    Step(10);
    k.Kill();
    float stopped = value;
    Step(60);
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequencePlaysItsTimelineInOrder) {
    GameObject* go = GameObject::Create("coin");
    Transform* t = go->transform();
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // The timeline is: growing from 0 to 0.5 s with the move joined at 0, a gap to 0.75, "mid"
    // there, then shrinking until 1.25. The inserted tween runs from 0.1 to 0.2 and does not shift
    // what was appended.
    s.Append(DOScale(t, 2.0f, 0.5f).OnComplete([&] { log.push_back("grown"); }))
        .Join(DOLocalMove(t, {0, 5, 0}, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("mid"); })
        .Append(DOScale(t, 1.0f, 0.5f))
        .Insert(0.1f, Tween::To([] { return 0.0f; }, [&](float) {}, 1.0f, 0.1f));
    s.OnComplete([&] { log.push_back("done"); });
    Step(16);  // 0.27 s
    EXPECT_FLOAT_EQ(t->localPosition().y, 5);
    EXPECT_GT(t->localScale().x, 1.0f);
    EXPECT_TRUE(log.empty());
    Step(30);  // 0.77 s
    EXPECT_THAT(log, ElementsAre("grown", "mid"));
    EXPECT_LT(t->localScale().x, 2.0f);
    // 76 frames in all, one more than the 1.25 s of the sequence.
    Step(30);
    EXPECT_THAT(log, ElementsAre("grown", "mid", "done"));
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, PoolReusesDespawnedInstances) {
    int built = 0;
    Prefabs::Register("Bowl", [&](Transform* parent) {
        ++built;
        GameObject* go = GameObject::Create("Bowl", parent);
        go->transform()->SetLocalPosition({0, 0.2f, -9.2f});
        return go;
    });
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>("GamePool");
    EXPECT_EQ(ObjectPool::Find("GamePool"), pool);
    GameObject* elsewhere = GameObject::Create("Lane");

    // The first spawn has nothing to reuse and builds an instance; the pose set next must not
    // survive its return to the pool.
    Transform* a = pool->Spawn("Bowl", elsewhere->transform());
    ASSERT_NE(a, nullptr);
    a->SetLocalPosition({1, 1, 1});
    pool->Despawn(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_EQ(a->parent(), pool->transform);

    Transform* b = pool->Spawn("Bowl");
    EXPECT_EQ(b, a);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(b->localPosition().z, -9.2f);  // back at the template's pose
    // `b` is still out, so a second instance has to be built.
    EXPECT_NE(pool->Spawn("Bowl"), b);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool->Spawn("Missing"), nullptr);

    GameObject::Destroy(b->gameObject());  // destroyed while spawned: the pool forgets it
    Step();
    // The one left is the second instance, spawned above without keeping its pointer.
    EXPECT_EQ(pool->SpawnedCount(), 1);
    GameObject::Destroy(pool->gameObject);
    Step();
    EXPECT_EQ(ObjectPool::Find("GamePool"), nullptr);
}
}  // namespace
