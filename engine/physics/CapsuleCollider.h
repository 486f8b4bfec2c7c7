#pragma once
#include "engine/physics/Collider.h"

// A capsule along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // full length, both caps included
    int direction = 1;    // 0 along x, 1 along y, 2 along z

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
