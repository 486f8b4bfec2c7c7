/*
 * Drives three separate timer lists from the engine's frame and physics callbacks. Update and
 * FixedUpdate read the step from Time and hand it to the static passes, while the Add and Remove
 * functions reach the same lists through the accessors.
 */
#include "core/TimerManager.h"

#include "core/FixedUpdateTimer.h"
#include "core/Timer.h"
#include "core/UnScaleTimer.h"
#include "engine/runtime/Time.h"

void TimerManager::Update() {
    FramePass(Time::deltaTime);
}

void TimerManager::FixedUpdate() {
    FixedPass(Time::fixedDeltaTime);
}

void TimerManager::FramePass(float deltaTime) {
    // Both frame registries count by the game-time step.
    m_timerList().Pass(deltaTime);
    // Runs second, so a timer that a callback of the first pass adds to this registry is already
    // counted down by the current step.
    m_unscaleTimer().Pass(deltaTime);
}

void TimerManager::FixedPass(float fixedDeltaTime) {
    m_fixedUpdateTimer().Pass(fixedDeltaTime);
}

// Being a function-local static, the registry is ready even for a timer constructed during another
// source file's static initialisation.
TimerRegistry& TimerManager::m_timerList() {
    static TimerRegistry registry;
    return registry;
}

TimerRegistry& TimerManager::m_unscaleTimer() {
    static TimerRegistry registry;
    return registry;
}

TimerRegistry& TimerManager::m_fixedUpdateTimer() {
    static TimerRegistry registry;
    return registry;
}

void TimerManager::AddTimer(Timer* timer) {
    m_timerList().Add(timer);
}
void TimerManager::RemoveTimer(Timer* timer) {
    m_timerList().Remove(timer);
}
void TimerManager::AddUnScaleTimer(UnScaleTimer* timer) {
    m_unscaleTimer().Add(timer);
}
void TimerManager::RemoveUnScaleTimer(UnScaleTimer* timer) {
    m_unscaleTimer().Remove(timer);
}
void TimerManager::AddFixedUpdateTimer(FixedUpdateTimer* timer) {
    m_fixedUpdateTimer().Add(timer);
}
void TimerManager::RemoveFixedUpdateTimer(FixedUpdateTimer* timer) {
    m_fixedUpdateTimer().Remove(timer);
}
