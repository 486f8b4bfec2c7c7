#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BulletWorld.h"
#include "engine/runtime/Scene.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class Collider;
class GameObject;
class Rigidbody;

// The rigid-body world of one scene, made on first use through scene.GetSystem<PhysicsWorld>().
// Colliders and rigid bodies join it when enabled and leave it when disabled (their object
// deactivated) or destroyed. Each fixed step it runs exactly one solver step of the given length
// (no internal substeps, so a throw replays the same way every time), writes the moved poses to
// the Transforms and calls OnCollisionEnter on every component of both objects of each pair that
// came into contact during the step.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // A step of zero length builds the bodies enabled since the last step and simulates nothing.
    void FixedStep(float fixedDeltaTime) override;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    // Whether the object currently has a body in the simulation (built at the next step after its
    // colliders or rigid body were enabled).
    bool IsSimulated(const GameObject* go) const;
    int bodyCount() const;

    // The library's world, for tools and benchmarks that compare against it.
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

    // Two bodies count as touching when their surfaces are this close.
    static constexpr float kTouchDistance = 0.002f;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Body;
    struct Contact;

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void MarkDirty(GameObject* go);

    Body& FindOrAdd(GameObject* go);
    Body* Find(const GameObject* go) const;
    void DropIfEmpty(Body& b);
    void Build(Body& b);
    void Teardown(Body& b);
    static void Remember(Body& b);
    static bool Moved(const Body& b);
    void SyncIn(Body& b, float dt);
    void SyncOut(Body& b);
    void WakeTouching(const btCollisionObject& body);
    void FindNewContacts(std::vector<Contact>& out);

    BulletWorld bullet_;
    btDiscreteDynamicsWorld* dynamics_;

    // In registration order, which is also the order bodies are built and stepped in.
    std::vector<std::unique_ptr<Body>> bodies_;
    std::unordered_map<const GameObject*, Body*> byObject_;
    std::unordered_set<uint64_t> touching_;  // pairs of body ids in contact after the last step
    // Scratch kept between steps so a step allocates nothing.
    std::unordered_set<uint64_t> touchingNext_;
    std::vector<Contact> newContacts_;
    uint32_t nextId_ = 1;
    bool anyDirty_ = false;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};
