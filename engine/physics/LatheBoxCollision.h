#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

class btConvexPenetrationDepthSolver;
class btPersistentManifold;

// Contacts between a LatheShape and a box, the commonest pair on a lane (every pin on the deck,
// every pin beside a gutter strip). Two cases need no distance search: apart along one of the
// box's axes by more than the contact distance, there is no contact; lying wholly over one face
// of the box, nearer to that face than to any other way out, the contact is the solid's point
// deepest through that face (the middle of a base or side lying flat on it). Anything else (over
// an edge of the box) goes to the library's general convex algorithm, into the same contact
// manifold.
class LatheBoxCollision : public btActivatingCollisionAlgorithm {
public:
    LatheBoxCollision(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1, btConvexPenetrationDepthSolver* depthSolver);
    ~LatheBoxCollision() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& info, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // One function for either order of the pair.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btConvexPenetrationDepthSolver* depthSolver) : depthSolver(depthSolver) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btConvexPenetrationDepthSolver* depthSolver;
    };

private:
    // Handles the pair without the general algorithm; false when it cannot.
    bool Shortcut(const btCollisionObjectWrapper* lathe, const btCollisionObjectWrapper* box, bool boxIsB,
                  btManifoldResult* result);

    btPersistentManifold* manifold_;
    btConvexConvexAlgorithm general_;
};
