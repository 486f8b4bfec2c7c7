#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/LatheBoxCollision.h"

namespace {
// Contact manifolds and pair algorithms come from pools made with the world; past a pool's size
// they come from the heap. A lane holds far fewer touching pairs than the library's 4096, whose
// pools took some 3 ms to lay out every time a scene's world was made.
constexpr int kPairPoolSize = 512;

// The library keeps its collision algorithms in pools of one size; the lathe-box one is larger
// than its own.
std::unique_ptr<btDefaultCollisionConfiguration> MakeConfig() {
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize = sizeof(LatheBoxCollision);
    info.m_defaultMaxPersistentManifoldPoolSize = kPairPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPairPoolSize;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}
}  // namespace

BulletWorld::BulletWorld()
    : config_(MakeConfig()),
      depthSolver_(std::make_unique<btGjkEpaPenetrationDepthSolver>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    // On a triangle of a mesh floor a convex shape gets its whole contact patch at once instead
    // of one point a step, so a box landing flat cannot rock through it. Everywhere else the extra
    // passes would cost more than the rest of the step; shapes resting on boxes settle by sleeping.
    auto resting = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(depthSolver_.get());
    resting->m_numPerturbationIterations = 3;
    resting->m_minimumPointsPerturbationThreshold = 3;
    for (int shape : {BOX_SHAPE_PROXYTYPE, TETRAHEDRAL_SHAPE_PROXYTYPE, CONVEX_TRIANGLEMESH_SHAPE_PROXYTYPE,
                      CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_POINT_CLOUD_SHAPE_PROXYTYPE,
                      MULTI_SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, CONE_SHAPE_PROXYTYPE,
                      CONVEX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, CUSTOM_CONVEX_SHAPE_TYPE}) {
        dispatcher_->registerCollisionCreateFunc(shape, TRIANGLE_SHAPE_PROXYTYPE, resting.get());
        dispatcher_->registerCollisionCreateFunc(TRIANGLE_SHAPE_PROXYTYPE, shape, resting.get());
    }
    restingContact_ = std::move(resting);
    // Pins (lathes) against the venue's boxes.
    latheBox_ = std::make_unique<LatheBoxCollision::CreateFunc>(depthSolver_.get());
    dispatcher_->registerCollisionCreateFunc(CUSTOM_CONVEX_SHAPE_TYPE, BOX_SHAPE_PROXYTYPE, latheBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CUSTOM_CONVEX_SHAPE_TYPE, latheBox_.get());
    // Bodies at rest keep their bounds; a moved static body is refreshed on its own.
    world_->setForceUpdateAllAabbs(false);
    // The library's defaults assume metre-sized objects.
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = -0.001f;
    world_->getDispatchInfo().m_allowedCcdPenetration = 0.001f;
    // A body that stays below its sleeping thresholds this long rests until touched; the library
    // keeps this one value for every world, and every world here is set up the same way.
    gDeactivationTime = kSettleSeconds;
}

// The world and its bodies' collision algorithms go before the parts they use.
BulletWorld::~BulletWorld() {
    world_.reset();
}
