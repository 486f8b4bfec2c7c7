#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

// Triangle mesh held on the CPU; the renderer uploads it on first use (and again when `version`
// changes). Physics may build hulls or triangle meshes from the same data.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;        // v = 0 at the texture's first (top) row
    std::vector<uint32_t> indices;  // triangles, counter-clockwise when seen from outside
    uint32_t version = 1;

    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;
};
