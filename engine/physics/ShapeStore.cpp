/*
 * Turns collider sizes and geometry into Bullet shapes and keeps each one alive until the store is
 * destroyed. Callers get raw pointers that they must not delete and must drop before the store
 * goes. Sizes are forced positive, and points and triangles are filtered, before Bullet sees them.
 * Input too poor for a hull or lathe yields a tiny sphere, but a mesh without valid triangles
 * yields null.
 */
#include "engine/physics/ShapeStore.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/LatheShape.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/platform/Debug.h"

namespace {
constexpr float kMinSize = 1e-4f;

float Positive(float v) {
    // Zero, negative, NaN and infinite sizes all become kMinSize.
    return std::isfinite(v) ? std::max(v, kMinSize) : kMinSize;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

ShapeStore::ShapeStore() = default;
// Shapes go first: a triangle-mesh shape refers to its mesh data.
ShapeStore::~ShapeStore() {
    // Members are destroyed in reverse order of declaration, so without this meshes_ would be
    // freed before shapes_.
    shapes_.clear();
}

template <class T, class... Args>
T* ShapeStore::Keep(Args&&... args) {
    auto shape = std::make_unique<T>(std::forward<Args>(args)...);
    // The pointer stays valid when shapes_ grows, since only the owning unique_ptr moves.
    T* raw = shape.get();
    shapes_.push_back(std::move(shape));
    return raw;
}

btCollisionShape* ShapeStore::Sphere(float radius) {
    return Keep<btSphereShape>(Positive(radius));
}

btCollisionShape* ShapeStore::Box(const Vector3& size) {
    // Bullet takes half extents: a size of 1 x 1 x 0.001 gives a smallest half of 0.0005, so the
    // margin becomes 0.00025 instead of kMargin.
    btVector3 half(Positive(size.x) * 0.5f, Positive(size.y) * 0.5f, Positive(size.z) * 0.5f);
    auto* box = Keep<btBoxShape>(half);
    // The margin of a box lies inside its faces; keep it below the smallest half extent.
    box->setMargin(std::min<btScalar>(kMargin, half[half.minAxis()] * 0.5f));
    return box;
}

btCollisionShape* ShapeStore::Capsule(float radius, float height, int direction) {
    float r = Positive(radius);
    // Bullet measures the straight part only; the full length includes both caps.
    float straight = std::max(Positive(height) - 2.0f * r, 0.0f);
    // Radius 0.5 and height 2 leave a straight part of 1; height 0.8 leaves 0, a plain sphere. Any
    // direction other than 0 or 2 means y.
    switch (direction) {
        case 0:
            return Keep<btCapsuleShapeX>(r, straight);
        case 2:
            return Keep<btCapsuleShapeZ>(r, straight);
        default:
            return Keep<btCapsuleShape>(r, straight);
    }
}

btCollisionShape* ShapeStore::ConvexHull(const std::vector<Vector3>& points) {
    auto* hull = Keep<btConvexHullShape>();
    // Passing false puts off the bounds update, which runs once after the last point.
    for (const Vector3& p : points)
        if (Finite(p)) hull->addPoint(ToBullet(p), false);
    if (hull->getNumPoints() < 4) {
        Debug::LogWarning("ConvexHullCollider: fewer than four points, using a small sphere");
        // Removes the hull just kept, so this must come before Sphere adds its own entry.
        shapes_.pop_back();
        return Sphere(kMinSize * 10.0f);
    }
    hull->optimizeConvexHull();
    // The cached bounds include the margin, so it is set first.
    hull->setMargin(kMargin);
    hull->recalcLocalAabb();
    return hull;
}

btCollisionShape* ShapeStore::Lathe(const std::vector<Vector2>& profile, int sides) {
    size_t wide = 0, finite = 0;
    for (const Vector2& p : profile) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        ++finite;
        // Adds 0 or 1; points on the axis are fine as long as one lies off it.
        wide += std::fabs(p.x) >= kMinSize;
    }
    if (finite < 2 || wide == 0) {
        Debug::LogWarning("LatheCollider: the profile spans no solid, using a small sphere");
        return Sphere(kMinSize * 10.0f);
    }
    auto* lathe = Keep<LatheShape>(profile, sides);
    lathe->setMargin(kMargin);
    lathe->recalcLocalAabb();
    return lathe;
}

btCollisionShape* ShapeStore::TriangleMesh(const std::vector<Vector3>& vertices,
                                           const std::vector<uint32_t>& indices) {
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    const auto count = vertices.size();
    // One or two leftover indices are ignored: with 7, only i = 0 and 3 run.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        if (!Finite(vertices[a]) || !Finite(vertices[b]) || !Finite(vertices[c])) continue;
        mesh->addTriangle(ToBullet(vertices[a]), ToBullet(vertices[b]), ToBullet(vertices[c]), false);
    }
    if (mesh->getNumTriangles() == 0) {
        Debug::LogWarning("MeshCollider: the mesh has no valid triangle");
        return nullptr;
    }
    auto* raw = mesh.get();
    meshes_.push_back(std::move(mesh));
    // The shape reads the mesh through this pointer and builds its tree here, so all triangles
    // must already be in.
    return Keep<btBvhTriangleMeshShape>(raw, true);
}

// Bullet's compound does not own its children; they need an owner that outlives their use.
btCompoundShape* ShapeStore::Compound() {
    return Keep<btCompoundShape>();
}

btCollisionShape* ShapeStore::Empty() {
    return Keep<btEmptyShape>();
}
