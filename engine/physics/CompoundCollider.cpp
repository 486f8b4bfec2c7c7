/*
 * Builds one Bullet compound from the parts, taking each child shape from the store and placing it
 * at the part's own position and rotation. The collider's center is not applied here: PhysicsWorld
 * wraps the result in another compound when it is non-zero.
 */
#include "engine/physics/CompoundCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/ShapeStore.h"

btCollisionShape* CompoundCollider::BuildShape(ShapeStore& store, bool) const {
    // Null makes PhysicsWorld::Build skip this collider.
    if (parts.empty()) return nullptr;
    btCompoundShape* compound = store.Compound();
    for (const Part& part : parts) {
        btCollisionShape* child = nullptr;
        switch (part.shape) {
            case Part::Shape::Sphere:
                child = store.Sphere(part.radius);
                break;
            case Part::Shape::Box:
                child = store.Box(part.size);
                break;
            case Part::Shape::Capsule:
                child = store.Capsule(part.radius, part.height, 1);
                break;
            case Part::Shape::ConvexHull:
                child = store.ConvexHull(part.points);
                break;
        }
        compound->addChildShape(ToBullet(part.position, part.rotation.normalized()), child);
    }
    return compound;
}
