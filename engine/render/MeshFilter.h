#pragma once
#include <memory>

#include "engine/assets/Mesh.h"
#include "engine/runtime/Component.h"

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};
