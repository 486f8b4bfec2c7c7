/*
 * Takes a component through awake, enable, disable and destroy, and forwards its delayed calls and
 * coroutines to the Scheduler. The Run methods set their flags before calling the hooks, so a hook
 * that re-enters them does not repeat a transition. While enabled, the component sits on its
 * scene's Behaviours lists, and the base update hooks take it off a phase it does not override.
 */
#include "engine/runtime/Component.h"

#include "engine/flow/Scheduler.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Scene.h"

Component::~Component() {
    if (usesFlow_) Scheduler::StopAll(this);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (transform) transform->Changed();
    // On an inactive object only the flag changes; GameObject::ActivateTree runs the enable step
    // later.
    if (!gameObject || !gameObject->activeInHierarchy()) return;
    if (on)
        RunEnable();
    else
        RunDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject && !gameObject->isDestroyed() &&
           gameObject->activeInHierarchy();
}

const std::string& Component::name() const {
    return gameObject->name;
}
const std::string& Component::tag() const {
    return gameObject->tag;
}

void Component::RunAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    Awake();
}

void Component::Update() {
    if (gameObject) gameObject->scene()->behaviours_.Drop(this, Behaviours::kUpdate);
}
void Component::FixedUpdate() {
    if (gameObject) gameObject->scene()->behaviours_.Drop(this, Behaviours::kFixedUpdate);
}
void Component::LateUpdate() {
    if (gameObject) gameObject->scene()->behaviours_.Drop(this, Behaviours::kLateUpdate);
}

void Component::RunEnable() {
    if (enabledCalled_ || !enabled_ || destroyed_) return;
    // Flag and lists are set before the hook, so an OnEnable that disables the component finds a
    // complete state to undo.
    enabledCalled_ = true;
    listed_ = true;
    gameObject->scene()->behaviours_.Add(this);
    OnEnable();
}

void Component::RunDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    // Off the lists before the hook, which may enable it again.
    gameObject->scene()->behaviours_.Remove(this);
    listed_ = false;
    OnDisable();
    // Runs after the hook, so delayed calls made inside OnDisable are dropped too.
    if (usesFlow_) Scheduler::StopAll(this);
}

void Component::RunDestroy() {
    // Marked first, so that RunEnable refuses if OnDisable tries to enable the component again.
    destroyed_ = true;
    if (gameObject) gameObject->ComponentsChanged();
    RunDisable();
    // A component that never awoke gets no OnDestroy.
    if (awoken_ && !destroyCalled_) {
        destroyCalled_ = true;
        OnDestroy();
    }
    if (usesFlow_) Scheduler::StopAll(this);
}

void Component::Invoke(const std::string& key, std::function<void()> fn, float delay) {
    usesFlow_ = true;
    Scheduler::Invoke(this, key, std::move(fn), delay);
}

void Component::InvokeRepeating(const std::string& key, std::function<void()> fn, float delay, float rate) {
    if (rate <= 0) {
        Debug::LogWarning("InvokeRepeating " + key + ": rate must be positive; calling once");
        Invoke(key, std::move(fn), delay);
        return;
    }
    // Marks the component for the StopAll calls on disable and destruction; without the flag they
    // skip the Scheduler.
    usesFlow_ = true;
    Scheduler::Invoke(this, key, std::move(fn), delay, rate);
}

void Component::CancelInvoke() {
    if (usesFlow_) Scheduler::CancelInvoke(this);
}

void Component::CancelInvoke(const std::string& key) {
    if (usesFlow_) Scheduler::CancelInvoke(this, key);
}

bool Component::IsInvoking(const std::string& key) const {
    return usesFlow_ && Scheduler::IsInvoking(this, key);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("StartCoroutine: " + (gameObject ? gameObject->name : std::string("?")) +
                          " is not active; the routine does not start");
        // The refused routine is dropped and the caller gets an empty handle.
        return {};
    }
    usesFlow_ = true;
    return Scheduler::Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle h) {
    Scheduler::Stop(h);
}

void Component::StopAllCoroutines() {
    if (usesFlow_) Scheduler::StopAll(this);
}
