/*
 * Ties the timer to the registry it is counted in, creating that registry on first use.
 */
#include "core/UnScaleTimer.h"

#include <utility>

#include "core/TimerManager.h"

UnScaleTimer::UnScaleTimer(float interval1, int32_t loopCount1, Action callback, Action finishCallbakcFunc)
    : TimerBase(TimerManager::m_unscaleTimer(), interval1, loopCount1, std::move(callback),
                std::move(finishCallbakcFunc)) {}
