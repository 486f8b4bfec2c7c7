/*
 * Advances the clocks and drives the loaded scenes through one frame. Scaled time gathers in
 * accumulator_ and is paid out in fixed steps before the per-frame phases run. Each component
 * phase first copies its members into a list and checks each one again before the call, because an
 * earlier hook may have disabled or destroyed it. The fixed and per-frame phases share the two
 * lists, so their contents hold only until the next Collect.
 */
#include "engine/runtime/FrameLoop.h"

#include <algorithm>

#include "engine/flow/Loom.h"
#include "engine/flow/Scheduler.h"
#include "engine/flow/Tween.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"

namespace {
bool g_running = false;

struct RunningFlag {
    RunningFlag() { g_running = true; }
    ~RunningFlag() { g_running = false; }
};
}  // namespace

bool FrameLoop::running() {
    return g_running;
}

void FrameLoop::Collect(std::vector<Component*>& out, Behaviours::Phase phase) {
    out.clear();
    for (Scene* scene : SceneManager::loadedScenes()) scene->behaviours_.AppendTo(phase, out);
    // Listed components waiting for their object's destroy are left out.
    std::erase_if(out, [](const Component* c) { return !c->isActiveAndEnabled(); });
}

// Walks a list collected beforehand, so a component added by a Start waits for the next
// collection. started_ is set before Start runs, so nothing that Start triggers can start it
// twice.
void FrameLoop::StartNew() {
    for (Component* c : starting_) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->gameObject->scene()->behaviours_.Drop(c, Behaviours::kStart);
        c->Start();
    }
}

void FrameLoop::FixedStep() {
    Collect(starting_, Behaviours::kStart);
    Collect(snapshot_, Behaviours::kFixedUpdate);
    StartNew();
    for (Component* c : snapshot_)
        if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    for (Scene* scene : SceneManager::loadedScenes()) {
        std::vector<SceneSystem*> systems = scene->systems();
        for (SceneSystem* sys : systems) sys->FixedStep(Time::fixedDeltaTime);
    }
    Scheduler::FixedTick();
}

void FrameLoop::RunFrame(float unscaledDt) {
    RunningFlag flag;
    // Game time is capped but the realtime clock is not: with a cap of 0.1, a stall of 0.5 moves
    // unscaledTime by 0.1 and realtimeSinceStartup by 0.5.
    float dt = std::clamp(unscaledDt, 0.0f, Time::maximumDeltaTime);
    Time::realtimeAsDouble += std::max(0.0f, unscaledDt);
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeAsDouble);
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * std::max(0.0f, Time::timeScale);
    Time::unscaledTimeAsDouble += dt;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;

    Input::Update();

    accumulator_ += Time::deltaTime;
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    // The 1e-7 lets a step run when rounding leaves the sum a hair short. With 0.05 gathered and
    // steps of 0.02, two steps run and 0.01 waits for the next frame.
    while (Time::fixedDeltaTime > 0 && accumulator_ + 1e-7 >= Time::fixedDeltaTime &&
           steps < kMaxFixedStepsPerFrame) {
        // The step length is read each time: a FixedUpdate may change it for the next step.
        float step = Time::fixedDeltaTime;
        accumulator_ -= step;
        Time::fixedTime += step;
        Time::inFixedStep = true;
        Time::deltaTime = step;
        FixedStep();
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
        ++steps;
    }
    // With 0.5 gathered and steps of 0.02, ten steps use 0.2 and the other 0.3 is dropped.
    if (steps == kMaxFixedStepsPerFrame && Time::fixedDeltaTime > 0 && accumulator_ >= Time::fixedDeltaTime)
        accumulator_ = 0.0;
    if (accumulator_ < 0) accumulator_ = 0.0;

    Collect(starting_, Behaviours::kStart);
    Collect(snapshot_, Behaviours::kUpdate);
    StartNew();
    for (Component* c : snapshot_)
        if (c->started_ && c->isActiveAndEnabled()) c->Update();

    Loom::Drain();
    Scheduler::Tick();
    Tween::UpdateAll();

    Collect(snapshot_, Behaviours::kLateUpdate);
    for (Component* c : snapshot_)
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();

    for (Scene* scene : SceneManager::loadedScenes()) {
        scene->QueueDueDestroys();
        scene->FlushDestroys();
    }
    for (Scene* scene : SceneManager::loadedScenes()) {
        std::vector<SceneSystem*> systems = scene->systems();
        for (SceneSystem* sys : systems) sys->EndFrame();
    }
    // Last, because a switch frees the old scene's components while the lists may still point at
    // them; both are refilled before their next use.
    SceneManager::EndOfFrame();
}
