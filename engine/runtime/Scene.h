#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Behaviours.h"

class Component;
class GameObject;

// A per-scene service stepped by the frame loop (the physics world, the renderer's draw lists).
// Made on first use through Scene::GetSystem<T>() and destroyed with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per fixed step, after every component's FixedUpdate.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // Once per frame, after LateUpdate and the deferred destroys.
    virtual void EndFrame() {}
};

// A loaded scene: owns its GameObjects and its systems.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    T& GetSystem() {
        auto& slot = systems_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>(*this);
            systemOrder_.push_back(slot.get());
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<SceneSystem*>& systems() const { return systemOrder_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class FrameLoop;
    friend class Component;
    struct DelayedDestroy {
        GameObject* object;
        double due;  // scaled time
    };
    // Runs OnDisable/OnDestroy on every object (created during it too) before the scene goes.
    void Teardown();
    // Delayed destroys whose time has come join the end-of-frame destroy.
    void QueueDueDestroys();
    // The end-of-frame destroy: components first, then objects with their children.
    void FlushDestroys();
    bool HasPendingDestroys() const { return !destroyQueue_.empty() || !componentDestroyQueue_.empty(); }
    void SetRootIndex(GameObject* root, int index);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object of the scene, roots and children
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    Behaviours behaviours_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool tornDown_ = false;
};
