#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

// A multi-frame routine: a C++20 coroutine that returns Routine and suspends with co_await on
//   Wait(seconds)            scaled time (frozen while Time::timeScale is 0)
//   WaitRealtime(seconds)    real (unscaled) time
//   NextFrame()              the next frame's routines phase
//   WaitUntil(predicate)     checked once a frame in the routines phase
//   WaitForFixedUpdate()     after the next fixed step
//   another Routine          runs it at once and continues when it has finished
//   a Pending<T>             see engine/flow/Pending.h
// Start one with Component::StartCoroutine: it runs at once up to its first suspension, is resumed
// by the frame loop on the main thread, never in the frame it suspended in (fixed waits excepted),
// and stops (its frame is destroyed) when stopped, or when its component is disabled or destroyed.
struct RoutineTask;

// What a suspended routine waits for.
struct RoutineWake {
    enum class Kind { Frame, Scaled, Realtime, Until, Fixed };
    Kind kind = Kind::Frame;
    double seconds = 0;           // Scaled / Realtime: how long, from the moment of suspension
    std::function<bool()> until;  // Until: resume once this returns true
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (auto next = h.promise().continuation) return next;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;           // the started routine this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    // Destroys the coroutine frame (and with it any nested routine it is awaiting).
    void Reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }

    // co_await on a nested routine: starts it now, resumes the caller when it finishes.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const noexcept { return {h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Records what the routine `h` waits for; implemented by the scheduler.
void SuspendRoutine(Routine::promise_type& p, std::coroutine_handle<> h, RoutineWake wake);

// Identifies a started routine for StopCoroutine. Zero means "not started".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Base of the waits below: suspends unless ready() already holds.
template <class Derived>
struct RoutineAwaitable {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        SuspendRoutine(h.promise(), h, static_cast<Derived*>(this)->wake());
    }
    void await_resume() const noexcept {}
};

struct Wait : RoutineAwaitable<Wait> {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    RoutineWake wake() const { return {RoutineWake::Kind::Scaled, seconds, {}}; }
};

struct WaitRealtime : RoutineAwaitable<WaitRealtime> {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    RoutineWake wake() const { return {RoutineWake::Kind::Realtime, seconds, {}}; }
};

struct NextFrame : RoutineAwaitable<NextFrame> {
    RoutineWake wake() const { return {RoutineWake::Kind::Frame, 0, {}}; }
};

struct WaitForFixedUpdate : RoutineAwaitable<WaitForFixedUpdate> {
    RoutineWake wake() const { return {RoutineWake::Kind::Fixed, 0, {}}; }
};

// Continues at once when the predicate already holds.
struct WaitUntil : RoutineAwaitable<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    RoutineWake wake() const { return {RoutineWake::Kind::Until, 0, predicate}; }
};
