#pragma once
#include "core/TimerBase.h"

// A timer counted down every physics step by the fixed step.
class FixedUpdateTimer : public TimerBase {
public:
    FixedUpdateTimer(float interval1, int32_t loopCount1, Action callback = nullptr,
                     Action finishCallbakcFunc = nullptr);
};
