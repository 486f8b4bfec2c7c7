#pragma once
#include <memory>

class btBroadphaseInterface;
class btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btConvexPenetrationDepthSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

// The library's dynamics world, set up the way the engine runs it: tuned for the lane's scale (a
// pin is a tenth of a unit wide) and for steady resting contacts. PhysicsWorld keeps one per
// scene; tools and benchmarks can hold one bare.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    btBroadphaseInterface& broadphase() { return *broadphase_; }

    // Sleeping: a body slower than these (units per second, radians per second) for kSettleSeconds
    // comes to rest. Scaled to pins a tenth of a unit wide that tip over in a fraction of a second.
    static constexpr float kSleepLinear = 0.15f;
    static constexpr float kSleepAngular = 0.5f;
    static constexpr float kSettleSeconds = 0.25f;

private:
    // Declared in the order they are needed; the world goes first.
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btConvexPenetrationDepthSolver> depthSolver_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> restingContact_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> latheBox_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};
