#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

class TimerRegistry;

// What the three timer kinds share: the count-down fields and the operations on them. Each kind
// registers in its own registry, which counts it down (TimerManager). A timer leaves its registry
// when it is destroyed, so the registry never holds a dangling timer.
class TimerBase {
public:
    using Action = std::function<void()>;

    TimerBase(const TimerBase&) = delete;
    TimerBase& operator=(const TimerBase&) = delete;
    virtual ~TimerBase();

    // Starts (or restarts) the count and registers the timer once.
    void Start();
    // The flag operations take no lock; other threads may call them.
    void Stop() { isRunning = false; }
    void Pause() { isPausing = true; }
    void Resume() { isPausing = false; }

    std::atomic<bool> isRunning{false};
    std::atomic<bool> isPausing{false};
    Action m_callbackAction;
    Action m_finishCallBackAction;
    int32_t m_curLoopCount = 0;
    int32_t m_loopCount;
    int32_t loopCount;
    float m_interval;
    float m_curTime = 0.0f;

protected:
    TimerBase(TimerRegistry& registry, float interval1, int32_t loopCount1, Action callback,
              Action finishCallbakcFunc);
    TimerRegistry& registry() const { return registry_; }

private:
    TimerRegistry& registry_;
};
