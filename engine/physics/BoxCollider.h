#pragma once
#include "engine/physics/Collider.h"

// An axis-aligned box in the object's frame.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();  // full edge lengths

protected:
    btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const override;
};
