/*
 * Asks the store for the same lathe shape, whatever the body.
 */
#include "engine/physics/LatheCollider.h"

#include "engine/physics/ShapeStore.h"

btCollisionShape* LatheCollider::BuildShape(ShapeStore& store, bool) const {
    return store.Lathe(profile, sides);
}
