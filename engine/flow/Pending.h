#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/flow/Routine.h"

// A value that arrives later, possibly from another thread (an HTTP reply, a socket result).
//
// The producer keeps a copy and calls Set(value) exactly once, from any thread; the value is stored
// under a lock and the ready flag is published with release order. The consumer either polls
// IsReady()/Get() on the main thread or, inside a Routine, writes
//     T reply = co_await pending;
// which suspends the routine until the value is ready and resumes it on the main thread in the
// frame loop's routines phase (at once when the value is already there). Copies share one state.
// If the awaiting routine was stopped meanwhile, its frame is gone and a late Set has no effect
// beyond storing the value.
template <class T>
class Pending {
    struct State;

public:
    Pending() : state_(std::make_shared<State>()) {}

    // Stores the value and marks it ready; a second call is ignored.
    void Set(T value) const {
        std::lock_guard lock(state_->mutex);
        if (state_->value) return;
        state_->value = std::move(value);
        state_->ready.store(true, std::memory_order_release);
    }
    bool IsReady() const { return state_->ready.load(std::memory_order_acquire); }
    // Only once IsReady() holds.
    const T& Get() const {
        std::lock_guard lock(state_->mutex);
        return *state_->value;
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const { return state->ready.load(std::memory_order_acquire); }
        void await_suspend(Routine::Handle h) {
            auto s = state;
            SuspendRoutine(h.promise(), h, {RoutineWake::Kind::Until, 0, [s] {
                                                return s->ready.load(std::memory_order_acquire);
                                            }});
        }
        T await_resume() const {
            std::lock_guard lock(state->mutex);
            return *state->value;
        }
    };
    Awaiter operator co_await() const { return {state_}; }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        std::atomic<bool> ready{false};
    };
    std::shared_ptr<State> state_;
};
