#include "core/TimerRegistry.h"

#include <algorithm>

#include "core/TimerBase.h"

void TimerRegistry::Add(TimerBase* timer) {
    std::lock_guard guard(lock_);
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
}

void TimerRegistry::Remove(TimerBase* timer) {
    std::lock_guard guard(lock_);
    auto it = std::find(timers_.begin(), timers_.end(), timer);
    if (it == timers_.end()) return;
    const auto index = static_cast<size_t>(it - timers_.begin());
    timers_.erase(it);
    if (!inPass_) return;
    // Keep the pass on the timer it would have visited next.
    if (index < cursor_)
        --cursor_;
    else if (index == cursor_)
        currentRemoved_ = true;
}

bool TimerRegistry::Contains(const TimerBase* timer) {
    std::lock_guard guard(lock_);
    return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

size_t TimerRegistry::Count() {
    std::lock_guard guard(lock_);
    return timers_.size();
}

void TimerRegistry::Pass(float step) {
    std::lock_guard guard(lock_);
    if (inPass_) return;  // a callback cannot run a nested pass over the same list
    inPass_ = true;
    cursor_ = 0;
    while (cursor_ < timers_.size()) {
        TimerBase* timer = timers_[cursor_];
        currentRemoved_ = false;
        if (timer->isPausing) {
            ++cursor_;
            continue;
        }
        if (!timer->isRunning) {
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(cursor_));
            continue;
        }
        timer->m_curTime -= step;
        if (timer->m_curTime > 0.0f) {
            ++cursor_;
            continue;
        }
        // Called from a copy: the callback may destroy its own timer.
        if (TimerBase::Action callback = timer->m_callbackAction) callback();
        if (currentRemoved_) continue;
        if (--timer->m_curLoopCount > 0) {
            timer->m_curTime = timer->m_interval;  // the overshoot of this step is dropped
            ++cursor_;
            continue;
        }
        timer->isRunning = false;
        if (TimerBase::Action finish = timer->m_finishCallBackAction) finish();
        if (currentRemoved_) continue;
        // A finish callback that starts the timer again keeps it listed for its new run.
        if (timer->isRunning)
            ++cursor_;
        else
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    }
    inPass_ = false;
}
