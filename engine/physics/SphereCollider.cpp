/*
 * Makes the collider's shape, a sphere owned by the given store.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeStore.h"

btCollisionShape* SphereCollider::BuildShape(ShapeStore& store, bool) const {
    return store.Sphere(radius);
}
