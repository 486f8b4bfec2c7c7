#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

class TimerBase;

// One ordered list of timers and the re-entrant lock that guards it. The count-down pass holds the
// lock throughout, callbacks included, so a callback may start, stop or remove timers of the same
// registry; a timer removed during a pass is never touched again by that pass.
class TimerRegistry {
public:
    // Appends the timer unless it is already listed.
    void Add(TimerBase* timer);
    void Remove(TimerBase* timer);
    bool Contains(const TimerBase* timer);
    size_t Count();
    // Counts every listed timer down by `step` seconds; each expires at most once per pass.
    void Pass(float step);

    std::recursive_mutex& Lock() { return lock_; }

private:
    std::recursive_mutex lock_;
    std::vector<TimerBase*> timers_;
    bool inPass_ = false;
    size_t cursor_ = 0;            // the index the pass is visiting
    bool currentRemoved_ = false;  // the visited timer left the list during its callback
};
