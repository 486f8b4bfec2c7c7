/*
 * Hands out template instances by name and takes them back, keeping one record per object with a
 * spawned flag and the local pose it had when made. Spawn looks for a resting record before it
 * instantiates, and Despawn clears the flag and parks the object under the pool. A destroy
 * listener erases records along with their objects. Pools also register in a shared list, which
 * Find searches in order of construction.
 */
#include "engine/flow/ObjectPool.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"

namespace {
std::vector<ObjectPool*>& Pools() {
    static auto* pools = new std::vector<ObjectPool*>;
    return *pools;
}
}  // namespace

ObjectPool::ObjectPool(std::string poolName) : poolName_(std::move(poolName)) {
    Pools().push_back(this);
    // The listener captures this, so the destructor has to remove it before the pool goes away.
    destroyListener_ = GameObject::AddDestroyListener([this](GameObject* go) {
        std::erase_if(instances_, [go](const Instance& i) { return i.object == go; });
    });
}

ObjectPool::~ObjectPool() {
    GameObject::RemoveDestroyListener(destroyListener_);
    std::erase(Pools(), this);
}

ObjectPool* ObjectPool::Find(const std::string& poolName) {
    for (ObjectPool* p : Pools())
        if (p->poolName_ == poolName && p->gameObject && !p->gameObject->isDestroyed()) return p;
    return nullptr;
}

Transform* ObjectPool::Spawn(const std::string& templateName, Transform* parent) {
    Transform* under = parent ? parent : transform;
    for (Instance& i : instances_) {
        if (i.spawned || i.templateName != templateName || i.object->isDestroyed()) continue;
        Transform* t = i.object->transform();
        // Parent and pose are set before activation, so code that runs on activation sees the
        // object already in place.
        t->SetParent(under, false);
        t->SetLocalPosition(i.localPosition);
        t->SetLocalRotation(i.localRotation);
        t->SetLocalScale(i.localScale);
        i.spawned = true;
        i.object->SetActive(true);
        return t;
    }
    GameObject* go = Prefabs::Instantiate(templateName, under);
    if (!go) {
        Debug::LogWarning("ObjectPool " + poolName_ + ": cannot spawn " + templateName);
        return nullptr;
    }
    Transform* t = go->transform();
    if (t->parent() != under) t->SetParent(under, false);
    // The pose is recorded after parenting but before activation, so later changes to the object
    // do not alter what a reuse restores.
    instances_.push_back({templateName, go, true, t->localPosition(), t->localRotation(), t->localScale()});
    go->SetActive(true);
    return t;
}

void ObjectPool::Despawn(Transform* instance) {
    Instance* i = FindInstance(instance);
    // A null, foreign or already despawned transform ends here, so repeating a despawn changes
    // nothing.
    if (!i || !i->spawned) {
        Debug::LogWarning("ObjectPool " + poolName_ + ": " +
                          (instance ? instance->gameObject()->name : "null") + " is not a spawned instance");
        return;
    }
    i->spawned = false;
    i->object->SetActive(false);
    instance->SetParent(transform, false);
}

bool ObjectPool::IsSpawned(const Transform* instance) const {
    const Instance* i = FindInstance(instance);
    return i && i->spawned;
}

int ObjectPool::SpawnedCount() const {
    return static_cast<int>(
        std::count_if(instances_.begin(), instances_.end(), [](auto& i) { return i.spawned; }));
}

int ObjectPool::DespawnedCount() const {
    return static_cast<int>(instances_.size()) - SpawnedCount();
}

// The result points into instances_ and is valid only until a record is added or erased.
ObjectPool::Instance* ObjectPool::FindInstance(const Transform* t) {
    for (Instance& i : instances_)
        if (t && i.object->transform() == t) return &i;
    return nullptr;
}

const ObjectPool::Instance* ObjectPool::FindInstance(const Transform* t) const {
    return const_cast<ObjectPool*>(this)->FindInstance(t);
}
