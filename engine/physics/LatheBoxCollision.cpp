#include "engine/physics/LatheBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/physics/LatheShape.h"

namespace {
// Corners nearer to a face than this to the deepest one count as lying flat on it with it.
constexpr btScalar kTie = 3e-3f;
}  // namespace

LatheBoxCollision::LatheBoxCollision(const btCollisionAlgorithmConstructionInfo& ci,
                                     const btCollisionObjectWrapper* body0,
                                     const btCollisionObjectWrapper* body1,
                                     btConvexPenetrationDepthSolver* depthSolver)
    : btActivatingCollisionAlgorithm(ci, body0, body1),
      manifold_(ci.m_dispatcher1->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject())),
      general_(manifold_, ci, body0, body1, depthSolver, 0, 0) {}

LatheBoxCollision::~LatheBoxCollision() {
    m_dispatcher->releaseManifold(manifold_);
}

btCollisionAlgorithm* LatheBoxCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(LatheBoxCollision));
    return new (mem) LatheBoxCollision(ci, body0, body1, depthSolver);
}

void LatheBoxCollision::processCollision(const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                         btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* lathe = boxFirst ? body1 : body0;
    const btCollisionObjectWrapper* box = boxFirst ? body0 : body1;
    const bool boxIsB = manifold_->getBody1() == box->getCollisionObject();
    if (!Shortcut(lathe, box, boxIsB, result)) general_.processCollision(body0, body1, info, result);
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

bool LatheBoxCollision::Shortcut(const btCollisionObjectWrapper* latheWrap,
                                 const btCollisionObjectWrapper* boxWrap, bool boxIsB,
                                 btManifoldResult* result) {
    const auto* lathe = static_cast<const LatheShape*>(latheWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxXf = boxWrap->getWorldTransform();
    const btTransform& latheXf = latheWrap->getWorldTransform();
    // The lathe in the box's frame.
    const btMatrix3x3 turn = boxXf.getBasis().transposeTimes(latheXf.getBasis());
    const btVector3 at = (latheXf.getOrigin() - boxXf.getOrigin()) * boxXf.getBasis();
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btScalar margin = lathe->getMargin();
    const btScalar reach = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

    // The lathe's extent along each of the box's axes.
    const btVector3& scale = lathe->getLocalScaling();
    btVector3 lo, hi;
    for (int k = 0; k < 3; ++k) {
        // The box's axis in the lathe's frame.
        lathe->Extent(turn.getRow(k) * scale, lo[k], hi[k]);
        lo[k] += at[k] - margin;
        hi[k] += at[k] + margin;
        if (lo[k] > half[k] + reach || hi[k] < -half[k] - reach) return true;
    }

    // A face the lathe lies wholly over, with no way out of the box shorter than through it.
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3, l = (k + 2) % 3;
        const btScalar clear = std::min(half[j] - std::max(-lo[j], hi[j]), half[l] - std::max(-lo[l], hi[l]));
        if (clear < 0) continue;
        for (const btScalar side : {btScalar(1), btScalar(-1)}) {
            const btScalar depth = side > 0 ? half[k] - lo[k] : hi[k] + half[k];
            if (depth > clear || depth > half[k]) continue;
            btVector3 normal = boxXf.getBasis().getColumn(k) * side;  // out of the face, in the world
            if (!boxIsB) normal = -normal;
            // The corner deepest through the face, or nearest to it; met at the middle of the
            // base or side lying flat on the face, as a distance search meets it.
            btVector3 deepest;
            btVector3 p = turn * lathe->FurthestPatch(turn.getRow(k) * -side, kTie, deepest) + at;
            const btScalar distance = (turn * deepest + at)[k] * side - half[k] - margin;
            if (distance < reach) {
                p[k] = side * (half[k] + distance);  // on the lathe's surface
                btVector3 onFace = p;
                onFace[k] = side * half[k];
                result->addContactPoint(normal, boxXf * (boxIsB ? onFace : p), distance);
            }
            return true;
        }
    }
    return false;
}

btScalar LatheBoxCollision::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                  const btDispatcherInfo& info, btManifoldResult* result) {
    return general_.calculateTimeOfImpact(body0, body1, info, result);
}

void LatheBoxCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    manifolds.push_back(manifold_);
}
