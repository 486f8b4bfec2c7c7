#pragma once
#include <vector>

#include "engine/runtime/Behaviours.h"

class Component;

// Runs one frame of every loaded scene, in this order:
//   Time -> input -> fixed steps (accumulated from scaled time; each: Start for new components,
//   FixedUpdate, every SceneSystem::FixedStep, fixed-step waits) -> Start for new components ->
//   Update -> delayed calls, Loom queue and routines -> tweens -> LateUpdate -> deferred destroys ->
//   SceneSystem::EndFrame -> background scene load / scene switch.
// Components added during a phase start at the next opportunity and are never skipped; objects
// created or destroyed during a phase are safe (each phase walks a snapshot). Only the enabled
// components that take part in a phase are visited (see Behaviours).
class FrameLoop {
public:
    // At most this many fixed steps per frame; time beyond them is dropped so a slow frame cannot
    // snowball.
    static constexpr int kMaxFixedStepsPerFrame = 10;

    void RunFrame(float unscaledDt);
    // True while RunFrame is executing (scene loads wait for the end of the frame then).
    static bool running();

private:
    // A phase's enabled components as they stand now: the phase walks this copy.
    static void Collect(std::vector<Component*>& out, Behaviours::Phase phase);
    void StartNew();
    void FixedStep();
    std::vector<Component*> starting_;
    std::vector<Component*> snapshot_;
    double accumulator_ = 0.0;
};
