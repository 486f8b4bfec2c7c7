#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

class btCollisionShape;
class btCompoundShape;
class btStridingMeshInterface;

// Builds and owns the Bullet shapes of one body. Sizes are in world units; degenerate input
// (zero sizes, too few points, out-of-range indices) is clamped or skipped, never trusted.
class ShapeStore {
public:
    ShapeStore();
    ~ShapeStore();
    ShapeStore(const ShapeStore&) = delete;
    ShapeStore& operator=(const ShapeStore&) = delete;

    btCollisionShape* Sphere(float radius);
    btCollisionShape* Box(const Vector3& size);
    // direction: 0 along x, 1 along y, 2 along z; height is the full length, caps included.
    btCollisionShape* Capsule(float radius, float height, int direction);
    btCollisionShape* ConvexHull(const std::vector<Vector3>& points);
    // profile: (radius, height) pairs turned about y in `sides` flat sides (see LatheCollider).
    btCollisionShape* Lathe(const std::vector<Vector2>& profile, int sides);
    // Static triangle mesh; null when no valid triangle is left.
    btCollisionShape* TriangleMesh(const std::vector<Vector3>& vertices,
                                   const std::vector<uint32_t>& indices);
    btCompoundShape* Compound();
    btCollisionShape* Empty();

    // Collision margin of the convex shapes: small, because the pins are only a tenth of a unit wide.
    static constexpr float kMargin = 0.001f;

private:
    template <class T, class... Args>
    T* Keep(Args&&... args);
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshes_;
};
