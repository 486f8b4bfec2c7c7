/*
 * Chooses a hull for dynamic bodies and triangles for static and kinematic ones.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/ShapeStore.h"

btCollisionShape* MeshCollider::BuildShape(ShapeStore& store, bool dynamicBody) const {
    return dynamicBody ? store.ConvexHull(vertices) : store.TriangleMesh(vertices, indices);
}
