/*
 * Covers the ways game code spreads work over frames: routines owned by a component, delayed calls
 * by name, results delivered through Pending, and actions queued with Loom. StartCoroutine runs a
 * routine up to its first wait, and Step() then advances the frames in which waits end. Work
 * handed over from other threads also takes effect inside a Step, on the main thread. Frames are
 * 1/60 s long, which is where the step counts around the half-second waits come from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/flow/Loom.h"
#include "engine/flow/Pending.h"
#include "engine/flow/Scheduler.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/SceneFixture.h"

using ::testing::ElementsAre;

namespace {
class FlowTest : public SceneFixture {
protected:
    // A plain Component is enough to own routines and delayed calls; disabling or destroying it
    // ends them.
    Component* Owner() { return GameObject::Create("owner")->AddComponent<Component>(); }
};

// Sets a flag when the routine's frame is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await NextFrame();
    log.push_back("child done");
}

Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    // Awaiting another Routine runs it as part of this one: the parent goes on in the same frame
    // in which the child ends.
    co_await Child(log);
    log.push_back("after child");
    co_await WaitForFixedUpdate();
    log.push_back(Time::inFixedStep ? "fixed" : "not fixed");
    int n = 0;
    // The reference to n stays valid across the wait because n lives in the coroutine frame. The
    // condition turns true on its third call.
    co_await WaitUntil([&n] { return ++n == 3; });
    log.push_back("until");
}

TEST_F(FlowTest, RoutineRunsAtOnceThenResumesFrameByFrame) {
    std::vector<std::string> log;
    // Returns once Child reaches NextFrame, so two entries are already logged before any frame has
    // run.
    Owner()->StartCoroutine(Steps(log));
    EXPECT_THAT(log, ElementsAre("begin", "child"));
    Step();
    EXPECT_THAT(log, ElementsAre("begin", "child", "child done", "after child"));
    Step(2);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "fixed");
    Step(3);
    EXPECT_EQ(log.back(), "until");
    EXPECT_EQ(Scheduler::routineCount(), 0);
}

TEST_F(FlowTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    int scaled = 0;
    int realtime = 0;
    // The counter is a parameter because parameters are kept in the coroutine frame, while
    // captures would live in the lambda object.
    auto waitScaled = [](int& done) -> Routine {
        co_await Wait(0.5f);
        ++done;
    };
    auto waitRealtime = [](int& done) -> Routine {
        co_await WaitRealtime(0.5f);
        ++done;
    };
    Component* c = Owner();
    c->StartCoroutine(waitScaled(scaled));
    c->StartCoroutine(waitRealtime(realtime));
    Time::timeScale = 0;
    // Sixty frames are one second, twice the realtime wait, yet no scaled time passes.
    Step(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(realtime, 1);
    Time::timeScale = 1;
    // 29 frames are about 0.483 s, just short of the wait; two more make about 0.517 s. The frozen
    // second has thus added nothing.
    Step(29);
    EXPECT_EQ(scaled, 0);
    Step(2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(FlowTest, StoppedRoutinesLoseTheirFrameAndIgnoreLateResults) {
    Pending<int> reply;
    bool frameGone = false;
    int got = 0;
    auto wait = [](Pending<int> p, bool* gone, int* out) -> Routine {
        FrameGuard guard{gone};
        *out = co_await p;
    };
    Component* c = Owner();
    c->StartCoroutine(wait(reply, &frameGone, &got));
    Step();
    c->SetEnabled(false);  // disabling stops the component's routines
    EXPECT_TRUE(frameGone);
    // The routine that waited is already destroyed, so this result must resume nothing and must
    // not write to got.
    reply.Set(7);
    Step(3);
    EXPECT_EQ(got, 0);

    // Destroying the owner, and StopCoroutine, stop them as well.
    c->SetEnabled(true);
    bool second = false;
    bool third = false;
    // These fresh Pending objects are never set, so the routines can end by being stopped and in
    // no other way.
    RoutineHandle h = c->StartCoroutine(wait(Pending<int>(), &second, &got));
    c->StartCoroutine(wait(Pending<int>(), &third, &got));
    c->StopCoroutine(h);
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);
    GameObject::Destroy(c->gameObject);
    Step();
    EXPECT_TRUE(third);
    EXPECT_EQ(Scheduler::routineCount(), 0);
}

TEST_F(FlowTest, PendingSetOnAnotherThreadResumesOnTheMainThread) {
    Pending<std::string> reply;
    std::thread::id resumedOn;
    std::string got;
    auto wait = [](Pending<std::string> p, std::thread::id* on, std::string* out) -> Routine {
        *out = co_await p;
        *on = std::this_thread::get_id();
    };
    Owner()->StartCoroutine(wait(reply, &resumedOn, &got));
    // The copy held by the thread shares its state with the one the routine awaits, so Set on
    // either reaches the routine.
    std::thread worker([reply] { reply.Set("ok"); });
    // Joining first makes sure the result has been set, so the empty string below proves that Set
    // alone does not resume the routine.
    worker.join();
    EXPECT_TRUE(got.empty());  // nothing happens until the routines phase
    Step();
    EXPECT_EQ(got, "ok");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(FlowTest, InvokeRepeatAndCancel) {
    Component* c = Owner();
    int once = 0;
    int repeated = 0;
    c->Invoke(
        "once", [&] { ++once; }, 0.5f);
    c->InvokeRepeating(
        "tick", [&] { ++repeated; }, 0.1f, 0.2f);
    EXPECT_TRUE(c->IsInvoking("once"));
    Step(29);
    EXPECT_EQ(once, 0);
    Step(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(c->IsInvoking("once"));
    EXPECT_EQ(repeated, 3);  // 0.1, 0.3, 0.5
    c->CancelInvoke("tick");
    Step(60);
    EXPECT_EQ(repeated, 3);

    c->InvokeRepeating(
        "tick", [&] { ++repeated; }, 0, 0.1f);
    // No frame has run since InvokeRepeating, so even a first delay of 0 has not fired yet, and
    // showing the object again does not bring the call back.
    c->gameObject->SetActive(false);  // hiding cancels the component's delayed calls
    c->gameObject->SetActive(true);
    Step(30);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(c->IsInvoking("tick"));
}

TEST_F(FlowTest, LoomRunsQueuedActionsOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        // The queued lambda touches order when it runs on the main thread, so the vector needs no
        // lock; i is copied for each action.
        for (int i = 0; i < 100; ++i) Loom::QueueOnMainThread([&order, i] { order.push_back(i); });
        Loom::QueueOnMainThread([&] { order.push_back(-1); }, 0.5f);
        offMain = true;
    });
    worker.join();
    ASSERT_TRUE(offMain);
    EXPECT_TRUE(order.empty());
    Step();
    // The action with a delay is not among these; half a second is 30 frames, and the 31 below
    // leave one to spare.
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    Step(31);
    EXPECT_EQ(order.back(), -1);
}
}  // namespace
