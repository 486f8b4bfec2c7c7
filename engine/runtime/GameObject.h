#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class Scene;

// A named, tagged node of a scene. Owns its Transform and its components.
// Create objects with GameObject::Create; remove them with GameObject::Destroy (deferred to the
// end of the frame). AddComponent runs Awake and OnEnable at once when the object is active in the
// hierarchy, else at its first activation: to configure components before they wake, SetActive(false)
// first (or build under an inactive parent) and activate when done.
class GameObject {
public:
    // Creates an object in the parent's scene, or in the active scene when parent is null.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Deferred: the object and its children go at the end of the frame (or after `delay` seconds).
    static void Destroy(GameObject* go, float delay = 0.0f);
    static void Destroy(Component* c);
    // Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* go);

    // Searches the loaded scenes (the persistent objects included); active objects only.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Called with every object just before it is freed (pools and tweens forget it there).
    using DestroyListener = std::function<void(GameObject*)>;
    static int AddDestroyListener(DestroyListener l);
    static void RemoveDestroyListener(int id);

    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isDestroyed() const { return destroyed_; }
    // Rises with the object's place in its scene's update order.
    uint64_t order() const { return order_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // The first live component that is a T. Answers are remembered per type until the object's
    // components change, so repeated lookups cost no casts.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const auto& [known, found] : lookup_)
            if (known == type) return static_cast<T*>(found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                found = t;
                break;
            }
        lookup_.emplace_back(type, found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive children included only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Counts the times a component was added to this object or destroyed on it: what is kept of
    // its components holds while the count stays.
    uint64_t componentChanges() const { return componentChanges_; }

private:
    friend class Scene;
    friend class Transform;
    friend class FrameLoop;
    friend class Component;
    GameObject(std::string n, Scene* s);
    void Attach(std::unique_ptr<Component> c);
    // Runs OnEnable/OnDisable on the subtree when its effective active state changes.
    void PropagateActive(bool wasActive);
    void ActivateTree(bool on);
    // Moves this object and its descendants into another scene's ownership.
    void MoveToScene(Scene* target);
    // Gives the scene's objects orders that follow their places in its list again.
    static void Renumber(Scene& scene);

    // Forgets the remembered GetComponent answers.
    void ComponentsChanged() {
        lookup_.clear();
        ++componentChanges_;
        transform_.Changed();
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<std::pair<const std::type_info*, void*>> lookup_;
    Scene* scene_ = nullptr;
    uint64_t componentChanges_ = 0;
    uint64_t order_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
