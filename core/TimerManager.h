#pragma once
#include "core/TimerRegistry.h"
#include "engine/runtime/Component.h"

class Timer;
class UnScaleTimer;
class FixedUpdateTimer;

// Counts the timers down while it is active in the loaded scene: the frame registries every frame,
// the fixed registry every physics step. The registries are class-wide, made on first use and never
// replaced; registration and removal may come from any thread.
class TimerManager : public Component {
public:
    void Update() override;
    void FixedUpdate() override;

    // The passes themselves, for callers that step timers without a scene.
    static void FramePass(float deltaTime);
    static void FixedPass(float fixedDeltaTime);

    static TimerRegistry& m_timerList();
    static TimerRegistry& m_unscaleTimer();
    static TimerRegistry& m_fixedUpdateTimer();

    static void AddTimer(Timer* timer);
    static void RemoveTimer(Timer* timer);
    static void AddUnScaleTimer(UnScaleTimer* timer);
    static void RemoveUnScaleTimer(UnScaleTimer* timer);
    static void AddFixedUpdateTimer(FixedUpdateTimer* timer);
    static void RemoveFixedUpdateTimer(FixedUpdateTimer* timer);
};
