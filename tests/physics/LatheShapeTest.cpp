#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/assets/MeshBuilder.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/LatheShape.h"
#include "engine/physics/ShapeStore.h"

namespace {
// A pin-like outline, base rim to crown, in a pin's proportions (a tenth of a unit wide).
const std::vector<Vector2> kPinLike = {{0.021f, -0.12f}, {0.041f, -0.073f}, {0.05f, -0.027f},
                                       {0.047f, 0.001f}, {0.038f, 0.03f},   {0.026f, 0.16f},
                                       {0.016f, 0.185f}, {0.0f, 0.19f}};

std::unique_ptr<btConvexHullShape> HullOf(const std::vector<Vector2>& profile, int sides) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : MeshBuilder::Lathe(profile, sides).vertices)
        hull->addPoint(btVector3(p.x, p.y, p.z));
    hull->setMargin(ShapeStore::kMargin);
    hull->recalcLocalAabb();
    return hull;
}

btVector3 RandomDirection(std::mt19937& rng) {
    std::normal_distribution<float> n;
    btVector3 d(n(rng), n(rng), n(rng));
    return d.fuzzyZero() ? btVector3(0, 1, 0) : d.normalized();
}

TEST(LatheShape, IsTheHullOfTheLathesVertices) {
    struct Case {
        const char* what;
        std::vector<Vector2> profile;
        int sides;
        btVector3 scale;
    };
    const Case cases[] = {
        {"pin outline, eight sides", kPinLike, 8, {1, 1, 1}},
        {"cone, three sides", {{0.3f, 0.0f}, {0.0f, 0.5f}}, 3, {1, 1, 1}},
        {"cylinder, five sides", {{0.0f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {0.0f, 0.2f}}, 5, {1, 1, 1}},
        {"pin outline, scaled", kPinLike, 8, {1.5f, 0.5f, 2.0f}},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        LatheShape lathe(c.profile, c.sides);
        lathe.setMargin(ShapeStore::kMargin);
        auto hull = HullOf(c.profile, c.sides);
        lathe.setLocalScaling(c.scale);
        hull->setLocalScaling(c.scale);
        for (int i = 0; i < 500; ++i) {
            const btVector3 d = RandomDirection(rng);
            const btScalar reach = hull->localGetSupportingVertexWithoutMargin(d).dot(d);
            EXPECT_NEAR(lathe.localGetSupportingVertexWithoutMargin(d).dot(d), reach, 1e-6f) << c.what;
            btScalar lo, hi;
            lathe.Extent(d * c.scale, lo, hi);
            EXPECT_NEAR(hi, reach, 1e-6f) << c.what;
            EXPECT_NEAR(lo, hull->localGetSupportingVertexWithoutMargin(-d).dot(d), 1e-6f) << c.what;
        }
        btVector3 latheLo, latheHi, hullLo, hullHi;
        lathe.getAabb(btTransform::getIdentity(), latheLo, latheHi);
        hull->getAabb(btTransform::getIdentity(), hullLo, hullHi);
        EXPECT_LT((latheLo - hullLo).length() + (latheHi - hullHi).length(), 1e-5f) << c.what;
    }
}

// One body's shape against a static box in a world set up as the engine's, after one pass of
// contact finding: the nearest contact, if any.
struct Touch {
    bool found = false;
    btScalar distance = 0;
    btVector3 normal;  // out of the box
    btVector3 pointOnBody;
};

Touch Meet(btCollisionShape& shape, const btTransform& pose, btBoxShape& box, const btTransform& boxPose) {
    BulletWorld library;
    btCollisionWorld& world = library.world();
    btCollisionObject body, block;
    body.setCollisionShape(&shape);
    body.setWorldTransform(pose);
    block.setCollisionShape(&box);
    block.setWorldTransform(boxPose);
    world.addCollisionObject(&block);
    world.addCollisionObject(&body);
    world.performDiscreteCollisionDetection();
    Touch t;
    for (int i = 0; i < library.dispatcher().getNumManifolds(); ++i) {
        const btPersistentManifold* m = library.dispatcher().getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (t.found && p.getDistance() >= t.distance) continue;
            const bool bodyIsA = m->getBody0() == &body;
            t = {true, p.getDistance(), bodyIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB,
                 bodyIsA ? p.getPositionWorldOnA() : p.getPositionWorldOnB()};
        }
    }
    world.removeCollisionObject(&body);
    world.removeCollisionObject(&block);
    return t;
}

// Against a box, the lathe meets what the general search meets on the hull of the same solid:
// tipped at random over the middle of a face, over its edge and corner, just apart and well apart.
TEST(LatheShape, MeetsABoxAsItsHullDoes) {
    LatheShape lathe(kPinLike, 8);
    lathe.setMargin(ShapeStore::kMargin);
    lathe.recalcLocalAabb();
    auto hull = HullOf(kPinLike, 8);
    btBoxShape box(btVector3(0.4f, 0.1f, 0.3f));
    box.setMargin(ShapeStore::kMargin);
    const btTransform boxPose(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f),
                              btVector3(0.2f, -0.3f, 1.0f));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    int met = 0;
    for (int i = 0; i < 400; ++i) {
        // Where over the top face (x and z in half widths, beyond 1 over the edge) and how far
        // the lowest point is from it.
        const float x = i % 4 == 0 ? 0.95f + 0.2f * unit(rng) : 1.6f * unit(rng) - 0.8f;
        const float z = i % 8 == 0 ? 0.95f + 0.2f * unit(rng) : 1.6f * unit(rng) - 0.8f;
        const float gap = i % 10 == 0 ? 0.05f : 0.008f * unit(rng) - 0.004f;
        const btQuaternion tip(RandomDirection(rng), unit(rng) * SIMD_HALF_PI * (i % 3 == 0 ? 0.05f : 1.0f));
        const btVector3 lowest =
            hull->localGetSupportingVertex(quatRotate(tip.inverse(), btVector3(0, -1, 0)));
        const btTransform local(tip, btVector3(x * 0.4f, 0.1f - quatRotate(tip, lowest).y() + gap, z * 0.3f));
        const btTransform pose = boxPose * local;
        const Touch byLathe = Meet(lathe, pose, box, boxPose);
        const Touch byHull = Meet(*hull, pose, box, boxPose);
        // Only near the contact distance (about 0.0035 here) may one keep a point the other drops.
        if (byLathe.found != byHull.found) {
            EXPECT_GT((byLathe.found ? byLathe : byHull).distance, 0.003f) << i;
            continue;
        }
        if (!byLathe.found) continue;
        ++met;
        EXPECT_NEAR(byLathe.distance, byHull.distance, 2e-4f) << i;
        EXPECT_GT(byLathe.normal.dot(byHull.normal), 0.999f) << i;
    }
    EXPECT_GT(met, 200);
}

// Standing on its base, the lathe meets the floor at the middle of the base, as the general search
// meets a flat face, so it stands as steadily as it did on its hull instead of rocking on one rim
// corner.
TEST(LatheShape, StandsOnTheMiddleOfItsBase) {
    LatheShape lathe(kPinLike, 8);
    lathe.setMargin(ShapeStore::kMargin);
    lathe.recalcLocalAabb();
    btBoxShape floor(btVector3(2, 0.1f, 2));
    const btTransform floorPose(btQuaternion::getIdentity(), btVector3(0, -0.1f, 0));
    for (const float tilt : {0.0f, 0.02f}) {
        const btTransform pose(btQuaternion(btVector3(1, 0, 0), tilt),
                               btVector3(0.3f, 0.12f + ShapeStore::kMargin, 0));
        const Touch t = Meet(lathe, pose, floor, floorPose);
        ASSERT_TRUE(t.found) << tilt;
        EXPECT_NEAR(t.pointOnBody.x(), 0.3f, 1e-3f) << tilt;
        EXPECT_LT(std::fabs(t.pointOnBody.z()), 0.01f) << tilt;
        EXPECT_GT(t.normal.y(), 0.999f) << tilt;
    }
}
}  // namespace
