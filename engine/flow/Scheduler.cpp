/*
 * Steps coroutines and delayed calls from one shared state. Start runs a routine to its first
 * suspension, SuspendRoutine records where and when it goes on, and Tick or FixedTick resumes it
 * once its wake condition holds. Stopping and cancelling mark entries instead of erasing them,
 * since the lists may be in the middle of a walk; Compact erases the marked ones when tickDepth
 * shows that no walk is open. Tasks live on the heap, so the pointer kept in the promise survives
 * growth of the list.
 */
#include "engine/flow/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"

struct RoutineTask {
    uint64_t id = 0;
    const Component* owner = nullptr;
    Routine root;
    // The handle from the latest suspension, at first the root's. This is what gets resumed, while
    // done and Reset go through root.
    std::coroutine_handle<> resumeAt;
    RoutineWake wake;
    double wakeAt = 0;  // Scaled / Realtime deadline
    int suspendFrame = 0;
    long suspendFixedStep = 0;
    // Set while the coroutine body is on the call stack. Its frame must not be released then, so a
    // stop only sets finished.
    bool running = false;
    bool finished = false;
};

namespace {
constexpr double kEpsilon = 1e-6;

struct InvokeEntry {
    const Component* owner;
    std::string key;
    std::function<void()> fn;
    double due;
    float rate;
    bool dead = false;
};

struct SchedulerState {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::vector<InvokeEntry> invokes;
    uint64_t nextId = 1;
    long fixedStep = 0;
    int tickDepth = 0;  // compaction only at the outermost level
};
SchedulerState& S() {
    static auto* s = new SchedulerState;  // never destroyed: frames may outlive static teardown
    return *s;
}

void Finish(RoutineTask& t) {
    t.finished = true;
    t.root.Reset();
}

// A routine stopped from inside its own body is released here, once resume() has returned.
void Resume(RoutineTask& t) {
    t.running = true;
    t.resumeAt.resume();
    t.running = false;
    if (t.finished || t.root.done()) Finish(t);
}

RoutineTask* FindTask(uint64_t id) {
    for (auto& t : S().tasks)
        if (t->id == id && !t->finished) return t.get();
    return nullptr;
}

void Compact() {
    auto& s = S();
    if (s.tickDepth > 0) return;
    std::erase_if(s.tasks, [](const auto& t) { return t->finished && !t->running; });
    std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.dead; });
}

bool Due(const RoutineTask& t) {
    switch (t.wake.kind) {
        case RoutineWake::Kind::Frame:
            return true;
        case RoutineWake::Kind::Scaled:
            return Time::timeAsDouble + kEpsilon >= t.wakeAt;
        case RoutineWake::Kind::Realtime:
            return Time::realtimeAsDouble + kEpsilon >= t.wakeAt;
        case RoutineWake::Kind::Until:
            return !t.wake.until || t.wake.until();
        case RoutineWake::Kind::Fixed:
            return false;
    }
    return false;
}
}  // namespace

// Returning instead of rethrowing sends the coroutine to its final suspend point, so the error
// does not escape through resume() into the tick loop.
void Routine::promise_type::unhandled_exception() {
    Debug::LogError("routine ended by an exception");
}

void SuspendRoutine(Routine::promise_type& p, std::coroutine_handle<> h, RoutineWake wake) {
    RoutineTask* t = p.task;
    if (!t) return;
    t->resumeAt = h;
    // Deadlines are fixed at suspension: waiting 2 seconds at time 5 gives wakeAt 7.
    if (wake.kind == RoutineWake::Kind::Scaled) t->wakeAt = Time::timeAsDouble + wake.seconds;
    if (wake.kind == RoutineWake::Kind::Realtime) t->wakeAt = Time::realtimeAsDouble + wake.seconds;
    t->wake = std::move(wake);
    t->suspendFrame = Time::frameCount;
    t->suspendFixedStep = S().fixedStep;
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto& s = S();
    auto task = std::make_unique<RoutineTask>();
    RoutineTask& t = *task;
    t.id = s.nextId++;
    t.owner = owner;
    t.root = std::move(routine);
    t.root.handle().promise().task = &t;
    t.resumeAt = t.root.handle();
    s.tasks.push_back(std::move(task));
    ++s.tickDepth;  // a routine that stops others while starting must not see them erased
    Resume(t);
    --s.tickDepth;
    // The id is copied out first, because Compact may free t if the routine has already finished;
    // the handle then finds no task.
    RoutineHandle h{t.id};
    Compact();
    return h;
}

void Scheduler::Stop(RoutineHandle h) {
    if (!h) return;
    if (RoutineTask* t = FindTask(h.id)) {
        t->finished = true;
        if (!t->running) t->root.Reset();
    }
}

bool Scheduler::IsRunning(RoutineHandle h) {
    return h && FindTask(h.id) != nullptr;
}

void Scheduler::StopAll(const Component* owner) {
    auto& s = S();
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = *s.tasks[i];
        if (t.owner != owner || t.finished) continue;
        t.finished = true;
        if (!t.running) t.root.Reset();
    }
    CancelInvoke(owner);
    Compact();
}

void Scheduler::Invoke(Component* owner, const std::string& key, std::function<void()> fn, float delay,
                       float rate) {
    if (!fn) return;
    S().invokes.push_back({owner, key, std::move(fn), Time::timeAsDouble + std::max(0.0f, delay), rate});
}

void Scheduler::CancelInvoke(const Component* owner) {
    for (auto& e : S().invokes)
        if (e.owner == owner) e.dead = true;
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& key) {
    for (auto& e : S().invokes)
        if (e.owner == owner && e.key == key) e.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) {
    for (auto& e : S().invokes)
        if (!e.dead && e.owner == owner && e.key == key) return true;
    return false;
}

void Scheduler::Tick() {
    auto& s = S();
    ++s.tickDepth;
    // Calls and routines added while ticking wait for the next frame.
    size_t invokeCount = s.invokes.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        if (s.invokes[i].dead || Time::timeAsDouble + kEpsilon < s.invokes[i].due) continue;
        // Copied out because the call may add others and reallocate the list while it runs.
        std::function<void()> fn = s.invokes[i].fn;
        // Adding rate to the old deadline avoids drift: due 1.0 with rate 0.5, called at 1.02, is
        // next due at 1.5. This comes before fn() so that a cancel from inside it sticks.
        if (s.invokes[i].rate > 0)
            s.invokes[i].due += s.invokes[i].rate;
        else
            s.invokes[i].dead = true;
        fn();
    }
    size_t taskCount = s.tasks.size();
    for (size_t i = 0; i < taskCount; ++i) {
        RoutineTask& t = *s.tasks[i];
        // The frame check keeps a routine that suspended in this frame from resuming before the
        // next one.
        if (t.finished || t.running || Time::frameCount <= t.suspendFrame) continue;
        if (Due(t)) Resume(t);
    }
    --s.tickDepth;
    Compact();
}

void Scheduler::FixedTick() {
    auto& s = S();
    // Counted before the walk: a routine suspended at step 7 resumes at step 8, and if it waits
    // again it records 8 and stays put until 9.
    ++s.fixedStep;
    ++s.tickDepth;
    size_t taskCount = s.tasks.size();
    for (size_t i = 0; i < taskCount; ++i) {
        RoutineTask& t = *s.tasks[i];
        if (t.finished || t.running || t.wake.kind != RoutineWake::Kind::Fixed) continue;
        if (t.suspendFixedStep < s.fixedStep) Resume(t);
    }
    --s.tickDepth;
    Compact();
}

int Scheduler::routineCount() {
    int n = 0;
    for (auto& t : S().tasks) n += t->finished ? 0 : 1;
    return n;
}

// nextId is kept, so handles from before the reset cannot match later routines.
void Scheduler::Reset() {
    auto& s = S();
    for (auto& t : s.tasks) t->root.Reset();
    s.tasks.clear();
    s.invokes.clear();
}
