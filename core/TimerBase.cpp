#include "core/TimerBase.h"

#include <mutex>
#include <utility>

#include "core/TimerRegistry.h"

TimerBase::TimerBase(TimerRegistry& registry, float interval1, int32_t loopCount1, Action callback,
                     Action finishCallbakcFunc)
    : m_callbackAction(std::move(callback)),
      m_finishCallBackAction(std::move(finishCallbakcFunc)),
      m_loopCount(loopCount1),
      loopCount(loopCount1),
      m_interval(interval1),
      registry_(registry) {}

TimerBase::~TimerBase() {
    registry_.Remove(this);
}

void TimerBase::Start() {
    // Under the registry's lock, so a start from another thread never meets a pass half-way.
    std::lock_guard guard(registry_.Lock());
    isRunning = true;
    m_curLoopCount = m_loopCount;
    m_curTime = m_interval;
    registry_.Add(this);
}
