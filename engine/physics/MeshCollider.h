#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/physics/Collider.h"

// A triangle mesh for static scenery. Bullet cannot move a concave mesh, so on a dynamic body the
// collider falls back to the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // triangles

    void SetMesh(const Mesh& mesh) {
        vertices = mesh.vertices;
        indices = mesh.indices;
    }

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
