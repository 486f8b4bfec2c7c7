#pragma once
#include "core/TimerBase.h"

// A timer counted down every frame, kept in a registry of its own.
class UnScaleTimer : public TimerBase {
public:
    UnScaleTimer(float interval1, int32_t loopCount1, Action callback = nullptr,
                 Action finishCallbakcFunc = nullptr);
};
