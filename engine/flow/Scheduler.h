#pragma once
#include <functional>
#include <string>

#include "engine/flow/Routine.h"

class Component;

// Runs started routines and delayed calls on the main thread. The frame loop calls Tick() in the
// routines phase and FixedTick() after every fixed step; components reach it through
// StartCoroutine / Invoke.
class Scheduler {
public:
    // Runs the routine at once up to its first suspension. owner may be null (a free routine).
    static RoutineHandle Start(Routine routine, Component* owner = nullptr);
    static void Stop(RoutineHandle h);
    static bool IsRunning(RoutineHandle h);
    // Stops the owner's routines and cancels its delayed calls.
    static void StopAll(const Component* owner);

    // rate < 0: once after delay; otherwise first after delay, then every rate seconds (scaled).
    static void Invoke(Component* owner, const std::string& key, std::function<void()> fn, float delay,
                       float rate = -1.0f);
    static void CancelInvoke(const Component* owner);
    static void CancelInvoke(const Component* owner, const std::string& key);
    static bool IsInvoking(const Component* owner, const std::string& key);

    static void Tick();
    static void FixedTick();
    static int routineCount();
    // Drops every routine and delayed call (between tests).
    static void Reset();
};
