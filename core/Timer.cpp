/*
 * Ties the timer to the m_timerList() registry and resets it under the same lock that Start takes.
 */
#include "core/Timer.h"

#include <mutex>
#include <utility>

#include "core/TimerManager.h"

Timer::Timer(float interval1, int32_t loopCount1, Action callback, Action finishCallbakcFunc)
    : TimerBase(TimerManager::m_timerList(), interval1, loopCount1, std::move(callback),
                std::move(finishCallbakcFunc)) {}

void Timer::ResetTimer() {
    std::lock_guard guard(registry().Lock());
    isRunning = false;
    isPausing = false;
    m_curTime = m_interval;
    // Start copies m_loopCount, so the next run gets the full count again.
    m_loopCount = loopCount;
}
