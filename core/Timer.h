#pragma once
#include "core/TimerBase.h"

// A timer counted down every frame by the game-time step.
class Timer : public TimerBase {
public:
    Timer(float interval1, int32_t loopCount1, Action callback = nullptr,
          Action finishCallbakcFunc = nullptr);
    // Idle again, with the remaining time and the loop count of construction.
    void ResetTimer();
};
