#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"

// Several convex parts, each placed in the object's frame, moving as one shape.
class CompoundCollider : public Collider {
public:
    struct Part {
        enum class Shape { Sphere, Box, Capsule, ConvexHull };
        Shape shape = Shape::Sphere;
        Vector3 position;
        Quaternion rotation;
        float radius = 0.5f;            // sphere, capsule
        float height = 2.0f;            // capsule, along the part's y axis, caps included
        Vector3 size = Vector3::one();  // box
        std::vector<Vector3> points;    // hull
    };
    std::vector<Part> parts;

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
