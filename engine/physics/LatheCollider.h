#pragma once
#include <vector>

#include "engine/physics/Collider.h"

// A solid of revolution about the object's y axis: the convex hull of `profile` ((radius, height)
// pairs) turned in `sides` flat sides, the solid MeshBuilder::Lathe's vertices of the same profile
// span. Much cheaper in contact than a ConvexHullCollider of those vertices.
class LatheCollider : public Collider {
public:
    std::vector<Vector2> profile;
    int sides = 8;

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
