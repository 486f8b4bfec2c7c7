#pragma once
#include "engine/physics/Collider.h"

// A sphere around the object's origin (plus center).
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
