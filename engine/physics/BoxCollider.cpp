/*
 * Requests a box by its edge lengths, whether the body is dynamic or not.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeStore.h"

btCollisionShape* BoxCollider::BuildShape(ShapeStore& store, bool) const {
    return store.Box(size);
}
