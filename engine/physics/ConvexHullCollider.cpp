/*
 * Passes the points to the store for static and dynamic bodies alike, since a hull is convex.
 */
#include "engine/physics/ConvexHullCollider.h"

#include "engine/physics/ShapeStore.h"

btCollisionShape* ConvexHullCollider::BuildShape(ShapeStore& store, bool) const {
    return store.ConvexHull(points);
}
