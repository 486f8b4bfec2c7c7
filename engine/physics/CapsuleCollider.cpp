/*
 * Takes its shape from the store, handing over the axis index as it is.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeStore.h"

btCollisionShape* CapsuleCollider::BuildShape(ShapeStore& store, bool) const {
    return store.Capsule(radius, height, direction);
}
