#pragma once
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

class Transform;

// A named pool of template instances. Spawn reuses a despawned instance
// of the template when there is one, restored to the template's local pose and activated, and
// otherwise instantiates the template (Prefabs). Despawn deactivates the instance and keeps it under
// the pool. Instances destroyed elsewhere are forgotten.
class ObjectPool : public Component {
public:
    explicit ObjectPool(std::string poolName);
    ~ObjectPool() override;

    // The first live pool of that name, or null.
    static ObjectPool* Find(const std::string& poolName);

    const std::string& poolName() const { return poolName_; }
    // Under parent, or under the pool when parent is null. Null, logged, for an unknown template.
    Transform* Spawn(const std::string& templateName, Transform* parent = nullptr);
    // Ignored, logged, for an instance this pool did not spawn or already holds.
    void Despawn(Transform* instance);
    bool IsSpawned(const Transform* instance) const;
    int SpawnedCount() const;
    int DespawnedCount() const;

private:
    struct Instance {
        std::string templateName;
        GameObject* object;
        bool spawned;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };
    Instance* FindInstance(const Transform* t);
    const Instance* FindInstance(const Transform* t) const;

    std::string poolName_;
    std::vector<Instance> instances_;
    int destroyListener_ = 0;
};
