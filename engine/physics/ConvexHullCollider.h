#pragma once
#include <vector>

#include "engine/physics/Collider.h"

// The convex hull of a set of points in the object's frame. Interior points are dropped when the
// shape is built.
class ConvexHullCollider : public Collider {
public:
    std::vector<Vector3> points;

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
