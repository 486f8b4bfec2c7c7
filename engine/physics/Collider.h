#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/runtime/Component.h"

class btCollisionShape;
class PhysicsWorld;
class ShapeStore;

// Base of the collision shapes. An object with colliders and no Rigidbody is static; all the
// enabled colliders of one object form one body (with its origin as the body's centre of mass).
// The surface material of the object's first enabled collider applies to the whole body.
class Collider : public Component {
public:
    ~Collider() override;

    PhysicMaterial material;
    Vector3 center;  // offset of the shape in the object's local frame

    // Shape values are read when the body is built, at the first physics step after the collider
    // is enabled; call Refresh after changing them on a live collider.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
    // The shape in the collider's own frame (center not applied), or null for none. A dynamic body
    // needs a convex or compound shape.
    virtual btCollisionShape* BuildShape(ShapeStore& store, bool dynamicBody) const = 0;

private:
    PhysicsWorld* world_ = nullptr;
};
