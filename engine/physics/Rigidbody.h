#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

class btRigidBody;
class PhysicsWorld;

// Axis locks, combined with |.
struct RigidbodyConstraints {
    enum : unsigned {
        None = 0,
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezePositionZ = 4,
        FreezeRotationX = 8,
        FreezeRotationY = 16,
        FreezeRotationZ = 32,
        FreezePosition = 7,
        FreezeRotation = 56,
        FreezeAll = 63,
    };
};

// Makes its object a moving body of the scene's PhysicsWorld, shaped by the object's colliders,
// with the centre of mass at the object's origin. Settings take effect at the next physics step.
//
// A dynamic body is moved by the solver and its pose is written to the Transform after each step.
// A kinematic body follows its Transform (a set pose teleports it) or MovePosition/MoveRotation,
// which also give it the matching velocity so it strikes what it meets with real momentum.
// Game code may set the Transform of a dynamic body too: the body is put there at the next step,
// at rest unless a velocity was set after the move.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    // Principal moments of inertia about the object's axes. Zero, the default, takes them from the
    // box around the colliders, which overstates them for a slender shape such as a pin.
    Vector3 inertiaTensor() const { return inertiaTensor_; }
    void SetInertiaTensor(const Vector3& diagonal);
    // Fraction of the velocity lost per second, 0 to 1.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned c);
    // Swept collision for small, fast bodies (a ball) so they never pass through a thin obstacle.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second about world axes
    void SetAngularVelocity(const Vector3& w);

    // The body's pose (the Transform's world pose until the body exists).
    Vector3 position() const;
    Quaternion rotation() const;

    // Moves the body to a world position during the next step. A kinematic body gets there
    // exactly, with the matching velocity. A dynamic body is driven there by its velocity, so it
    // strikes what it meets with real momentum and contacts can still deflect it; under gravity
    // its own fall is kept, so a horizontal move never holds it up in the air.
    // MoveRotation turns a kinematic body with the matching angular velocity; a dynamic body is
    // simply set to the rotation at the next step, keeping the spin the physics gives it.
    void MovePosition(const Vector3& target);
    void MoveRotation(const Quaternion& target);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    Vector3 inertiaTensor_;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool continuous_ = false;
    unsigned constraints_ = RigidbodyConstraints::None;

    // Kept while there is no Bullet body, and carried across a rebuild.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool velocitySet_ = false;  // a velocity was set since the last step

    bool hasMove_ = false;
    Vector3 moveTarget_;
    bool hasTurn_ = false;
    Quaternion turnTarget_;

    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
};
