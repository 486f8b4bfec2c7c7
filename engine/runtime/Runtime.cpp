/*
 * Unloads the scenes first, while the scheduler, tweens, input and clocks that destroy hooks may
 * call still hold their state, and then clears the registries and those services one by one.
 */
#include "engine/runtime/Runtime.h"

#include "engine/flow/Loom.h"
#include "engine/flow/Scheduler.h"
#include "engine/flow/Tween.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"

void Runtime::Reset() {
    SceneManager::UnloadAll();
    SceneManager::ClearRegistry();
    Prefabs::Clear();
    Scheduler::Reset();
    Tween::KillAll();
    Loom::Reset();
    Input::Reset();
    Time::Reset();
    Application::ClearQuit();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}
