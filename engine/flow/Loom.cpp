/*
 * Passes actions through two lists: incoming, which any thread may fill under the mutex, and
 * delayed, which holds due times. Drain empties the first, sorts its actions into immediate and
 * delayed, and then runs whatever is due.
 */
#include "engine/flow/Loom.h"

#include <mutex>
#include <vector>

#include "engine/runtime/Time.h"

namespace {
struct Queued {
    std::function<void()> action;
    double delayOrDue;  // the delay while queued, the due time once picked up
};
struct LoomState {
    std::mutex mutex;
    std::vector<Queued> incoming;  // guarded by mutex
    std::vector<Queued> delayed;   // main thread only
};
LoomState& S() {
    static auto* s = new LoomState;  // worker threads may still queue during exit
    return *s;
}
}  // namespace

void Loom::QueueOnMainThread(std::function<void()> action, float delay) {
    if (!action) return;
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.incoming.push_back({std::move(action), static_cast<double>(delay)});
}

void Loom::Drain() {
    auto& s = S();
    std::vector<Queued> picked;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short and lets actions run without it, so an action may queue
        // another, which waits for the next Drain.
        picked.swap(s.incoming);
    }
    std::vector<Queued> now;
    for (auto& q : picked) {
        if (q.delayOrDue > 0)
            s.delayed.push_back({std::move(q.action), Time::timeAsDouble + q.delayOrDue});
        else
            now.push_back(std::move(q));
    }
    for (auto it = s.delayed.begin(); it != s.delayed.end();) {
        // The small tolerance keeps rounding from holding an action back a frame.
        if (Time::timeAsDouble + 1e-6 >= it->delayOrDue) {
            now.push_back(std::move(*it));
            it = s.delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Runs from a local list, so an action that calls Reset does not disturb this loop.
    for (auto& q : now) q.action();
}

void Loom::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.incoming.clear();
    s.delayed.clear();
}
