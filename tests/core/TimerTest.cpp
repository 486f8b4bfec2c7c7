/*
 * Drives the three timer kinds through TimerManager, mostly by calling its static FramePass with a
 * chosen step so that no real time is involved. A started timer sits in a list of the manager,
 * each pass takes the step off its time, and expiry runs the callback and, after the last loop,
 * the finish callback. The lists are static and shared by the tests in this process, so a test
 * leaves them without its own timers. The scene test goes through real frames instead, and the
 * last test covers Singleton.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/FixedUpdateTimer.h"
#include "core/Singleton.h"
#include "core/Timer.h"
#include "core/TimerManager.h"
#include "core/UnScaleTimer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/SceneFixture.h"

namespace {
// Which passes (1-based) called the callback, and how often the finish callback ran.
struct Record {
    std::vector<int> expiries;
    int finishes = 0;
    int pass = 0;
};

// Both callbacks hold r by reference, so the Record must outlive the timer; the tests declare it
// first for that reason.
std::unique_ptr<Timer> MakeTimer(Record& r, float interval, int loops) {
    return std::make_unique<Timer>(
        interval, loops, [&r] { r.expiries.push_back(r.pass); }, [&r] { ++r.finishes; });
}

void Passes(Record& r, int count, float step) {
    for (int i = 0; i < count; ++i) {
        // Counted before the pass runs, so a callback fired by the first pass records 1.
        ++r.pass;
        TimerManager::FramePass(step);
    }
}
}  // namespace

TEST(Timer, ExpiresByIntervalAndLoopCount) {
    struct Case {
        float interval;
        int loops;
        int passes;
        float step;
        std::vector<int> expiries;
        int finishes;
        bool stillListed;
    };
    // In the first row, steps of 0.25 s use up 0.5 s at passes 2, 4 and 6; the third expiry also
    // finishes the timer, so passes 7 and 8 add nothing.
    const Case cases[] = {
        {0.5f, 3, 8, 0.25f, {2, 4, 6}, 1, false},  // three expiries 0.5 s apart, then finish
        {0.5f, 3, 3, 2.0f, {1, 2, 3}, 1, false},   // a long step expires once, no catching up
        {0.5f, 0, 3, 0.5f, {1}, 1, false},         // a loop count of 0 runs like 1
        {0.5f, -4, 3, 0.5f, {1}, 1, false},
        {0.1f, 2147483647, 5, 0.1f, {1, 2, 3, 4, 5}, 0, true},  // repeats until stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + " loops " + std::to_string(c.loops));
        Record r;
        auto timer = MakeTimer(r, c.interval, c.loops);
        timer->Start();
        Passes(r, c.passes, c.step);
        EXPECT_EQ(r.expiries, c.expiries);
        EXPECT_EQ(r.finishes, c.finishes);
        // A finished timer has left the list by itself, while an endless one is still there and
        // still running.
        EXPECT_EQ(TimerManager::m_timerList().Contains(timer.get()), c.stillListed);
        EXPECT_EQ(timer->isRunning, c.stillListed);
    }
}

TEST(Timer, StopPauseResumeAndRestart) {
    Record r;
    auto timer = MakeTimer(r, 1.0f, 5);
    timer->Start();
    timer->Start();  // a second start registers once and restarts the count
    EXPECT_EQ(TimerManager::m_timerList().Count(), 1u);

    Passes(r, 1, 0.25f);
    timer->Pause();
    Passes(r, 4, 0.25f);
    // m_curTime is the time left: 1.0 less one step of 0.25 is 0.75, and the four paused passes
    // take nothing off.
    EXPECT_FLOAT_EQ(timer->m_curTime, 0.75f);  // paused time is kept
    timer->Resume();
    // Three more steps use up the remaining 0.75 s, which makes the expiry fall in pass 1 + 4 + 3
    // = 8.
    Passes(r, 3, 0.25f);
    EXPECT_EQ(r.expiries, (std::vector<int>{8}));

    // Stopped while paused: stays listed; once resumed the next pass drops it, without a finish.
    timer->Pause();
    timer->Stop();
    Passes(r, 1, 0.25f);
    EXPECT_TRUE(TimerManager::m_timerList().Contains(timer.get()));
    timer->Resume();
    Passes(r, 8, 0.25f);
    EXPECT_FALSE(TimerManager::m_timerList().Contains(timer.get()));
    EXPECT_EQ(r.expiries, (std::vector<int>{8}));
    EXPECT_EQ(r.finishes, 0);

    // Started again after it left: a fresh run with the loop count of construction after a reset.
    timer->m_loopCount = 1;
    // Shows that the reset brings back the constructor's 5 after the field was overwritten with 1.
    timer->ResetTimer();
    EXPECT_EQ(timer->m_loopCount, 5);
    timer->Start();
    // Seventeen passes have run by now, so four steps of 0.25 s end the new 1 s interval at pass
    // 21.
    Passes(r, 4, 0.25f);
    EXPECT_EQ(r.expiries, (std::vector<int>{8, 21}));
}

TEST(Timer, CallbacksMayChangeTheRegistryDuringAPass) {
    std::vector<std::string> order;
    auto late = std::make_unique<Timer>(0.1f, 1, [&] { order.push_back("late"); });
    auto second = std::make_unique<Timer>(0.1f, 1, [&] { order.push_back("second"); });
    // Declared apart from its construction so that the callback below can refer to the pointer it
    // resets.
    std::unique_ptr<Timer> first;
    first = std::make_unique<Timer>(0.1f, 1, [&] {
        order.push_back("first");
        late->Start();  // registered during the pass: visited in the same pass
        first.reset();  // a timer may go away inside its own callback
    });
    auto third = std::make_unique<Timer>(0.1f, 1, [&] {
        order.push_back("third");
        TimerManager::RemoveTimer(second.get());  // removing an earlier timer skips nobody
    });
    auto fourth = std::make_unique<Timer>(0.1f, 1, [&] { order.push_back("fourth"); });
    first->Start();
    second->Start();
    third->Start();
    fourth->Start();
    // The interval equals the step, so one pass is enough for all five; late was registered last
    // and is therefore visited after fourth.
    TimerManager::FramePass(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fourth", "late"}));
    EXPECT_EQ(TimerManager::m_timerList().Count(), 0u);
}

TEST(Timer, FinishCallbackMayStartTheTimerAgain) {
    int expiries = 0, finishes = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(
        0.5f, 1, [&] { ++expiries; },
        [&] {
            // The first and second finish start the timer again and the third does not, so the six
            // passes produce three expiries and the timer ends up unlisted.
            if (++finishes < 3) timer->Start();
        });
    timer->Start();
    for (int i = 0; i < 6; ++i) TimerManager::FramePass(0.5f);
    EXPECT_EQ(expiries, 3);
    EXPECT_EQ(finishes, 3);
    EXPECT_FALSE(TimerManager::m_timerList().Contains(timer.get()));
}

TEST(TimerManager, EachKindCountsInItsOwnPass) {
    int frame = 0, unscaled = 0, fixed = 0;
    std::vector<char> order;
    Timer t(0.5f, 10, [&] {
        ++frame;
        order.push_back('t');
    });
    UnScaleTimer u(0.5f, 10, [&] {
        ++unscaled;
        order.push_back('u');
    });
    FixedUpdateTimer f(0.5f, 10, [&] { ++fixed; });
    // Started before t on purpose: the expected order comes from the order of the lists, not the
    // order of the Start calls.
    u.Start();
    t.Start();
    f.Start();

    // These are process-wide values, so they are put back at the end to keep later tests
    // unaffected.
    const float savedDelta = Time::deltaTime, savedFixed = Time::fixedDeltaTime;
    Time::deltaTime = 0.5f;
    Time::fixedDeltaTime = 0.25f;
    TimerManager manager;
    manager.Update();
    EXPECT_EQ(order, (std::vector<char>{'t', 'u'}));  // the game-time list first
    EXPECT_EQ(fixed, 0);
    // Two fixed steps of 0.25 s make up one 0.5 s interval. The Update timers must not move here,
    // so their counts stay at 1.
    manager.FixedUpdate();
    manager.FixedUpdate();
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(unscaled, 1);
    Time::deltaTime = savedDelta;
    Time::fixedDeltaTime = savedFixed;
}

class TimerSceneTest : public SceneFixture {};

TEST_F(TimerSceneTest, TimersAdvanceOnlyWhileATimerManagerIsActive) {
    int frame = 0, fixed = 0;
    Timer t(0.1f, 1, [&] { ++frame; });
    FixedUpdateTimer f(0.1f, 1, [&] { ++fixed; });
    TimerManager* manager = GameObject::Create("Timers")->AddComponent<TimerManager>();
    manager->SetEnabled(false);
    t.Start();
    f.Start();
    // Sixty frames are about one second, ten times the interval, so timers that counted without an
    // active manager would have expired.
    Step(60);
    EXPECT_EQ(frame + fixed, 0);

    manager->SetEnabled(true);
    // Four frames are about 0.067 s, still short of 0.1 s, which shows that the disabled second
    // was not counted either. The next four frames take the total past the interval.
    Step(4);
    EXPECT_EQ(frame + fixed, 0);
    EXPECT_TRUE(RunUntil([&] { return frame == 1 && fixed == 1; }, 4));
}

TEST(TimerManager, OtherThreadsStartAndStopTimersDuringPasses) {
    std::atomic<int> expiries{0};
    std::vector<std::unique_ptr<UnScaleTimer>> timers;
    for (int i = 0; i < 16; ++i)
        timers.push_back(std::make_unique<UnScaleTimer>(0.01f, 2147483647, [&] { ++expiries; }));
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Even rounds start and odd rounds stop; the last round is 1999, so the worker leaves the
        // timers stopped.
        for (int round = 0; round < 2000; ++round)
            for (auto& t : timers) round % 2 ? t->Stop() : t->Start();
        done = true;
    });
    // The pass limit ends the loop even if the worker is slow; join() then waits for it before the
    // main thread touches the timers again.
    for (int pass = 0; pass < 100000 && !done; ++pass) TimerManager::FramePass(0.01f);
    worker.join();
    for (auto& t : timers) t->Stop();
    // One more pass lets the manager drop stopped timers that are still listed, before the vector
    // destroys them.
    TimerManager::FramePass(0.01f);
    EXPECT_EQ(TimerManager::m_unscaleTimer().Count(), 0u);
}

namespace {
// Counts its constructions, which lets the test tell a reused instance from a second one. It is
// local to this file, so no other test file can have made the instance earlier.
struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
    int value = 0;
};
}  // namespace

TEST(Singleton, OneInstancePerClassMadeOnFirstUse) {
    EXPECT_EQ(Counted::made, 0);
    Singleton<Counted>::instance().value = 4;
    EXPECT_EQ(Singleton<Counted>::instance().value, 4);
    EXPECT_EQ(&Singleton<Counted>::instance(), &Singleton<Counted>::instance());
    EXPECT_EQ(Counted::made, 1);
}
