#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/flow/Routine.h"

class GameObject;
class Transform;
struct Collision;

// Base of every behaviour attached to a GameObject. The runtime calls the lifecycle hooks in the
// documented frame order (see FrameLoop). Components are owned by their GameObject.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();  // stops its routines and delayed calls

    // Set by GameObject::AddComponent before Awake; never null afterwards.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty hooks take the component off their phase's list: it is not called there again.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Enabling runs OnEnable / disabling OnDisable when the object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    template <class T>
    T* GetComponent() const;

    // Tells components apart by when they were added (later ones count higher).
    uint64_t sequence() const { return sequence_; }

    // Delayed calls on scaled time, keyed so they can be cancelled or queried by name. They stop
    // when the component is disabled or destroyed.
    void Invoke(const std::string& key, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& key, std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& key);
    bool IsInvoking(const std::string& key) const;

    // Runs the routine at once up to its first suspension (see engine/flow/Routine.h). Refused, with
    // a warning, while the component is not active and enabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle h);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class FrameLoop;
    friend class Scene;
    friend class Behaviours;
    // The runtime's lifecycle steps; each runs its hook at most once per transition.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool destroyCalled_ = false;
    bool usesFlow_ = false;  // has started a routine or a delayed call
    bool listed_ = false;    // on its scene's Behaviours lists (exactly while enabledCalled_)
    uint8_t phases_ = 0xF;   // the Behaviours phases it may still take part in
    uint64_t sequence_ = 0;
};

// Component::GetComponent is defined at the end of GameObject.h.
#include "engine/runtime/GameObject.h"
