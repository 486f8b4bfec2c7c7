/*
 * Hands TimerBase the registry from TimerManager::m_fixedUpdateTimer(), the one that Start adds
 * this timer to and the destructor removes it from.
 */
#include "core/FixedUpdateTimer.h"

#include <utility>

#include "core/TimerManager.h"

FixedUpdateTimer::FixedUpdateTimer(float interval1, int32_t loopCount1, Action callback,
                                   Action finishCallbakcFunc)
    : TimerBase(TimerManager::m_fixedUpdateTimer(), interval1, loopCount1, std::move(callback),
                std::move(finishCallbakcFunc)) {}
