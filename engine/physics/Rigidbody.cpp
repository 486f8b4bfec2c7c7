/*
 * Holds a body's settings and passes them to the simulation. Changing a setting marks the object
 * dirty, and PhysicsWorld rebuilds the Bullet body at its next fixed step, while velocities go
 * straight to a live dynamic body. Without a body, the getters fall back to the stored velocities
 * and the Transform. MovePosition and MoveRotation only record targets, which the next step
 * applies and clears.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Scene.h"

namespace {
// Clamps to 0..1, so 1.7 gives 1; NaN and either infinity give 0.
float Unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() {
    if (!world_ && gameObject->scene()) gameObject->scene()->GetSystem<PhysicsWorld>().Register(this);
}

void Rigidbody::OnDisable() {
    // Unregister also zeroes the stored velocities, so the body returns at rest.
    if (world_) world_->Unregister(this);
    // A move asked for in the step the object went away belongs to that life: a pooled object
    // placed anew must not jump back to it when it returns.
    hasMove_ = hasTurn_ = false;
}

void Rigidbody::Changed() {
    if (world_) world_->MarkDirty(gameObject);
}

void Rigidbody::SetMass(float m) {
    // Bullet treats zero mass as static, so zero, negative or non-finite values become 0.001.
    mass_ = std::isfinite(m) && m > 0.0f ? m : 1e-3f;
    Changed();
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
    // One unusable moment becomes 0, and Build takes the tensor only if all three are positive:
    // (1, 0, 2) makes it work out the inertia itself.
    auto moment = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    inertiaTensor_ = {moment(diagonal.x), moment(diagonal.y), moment(diagonal.z)};
    Changed();
}

void Rigidbody::SetDrag(float d) {
    drag_ = Unit(d);
    Changed();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = Unit(d);
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    Changed();
}

void Rigidbody::SetKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    Changed();
}

void Rigidbody::SetConstraints(unsigned c) {
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    Changed();
}

void Rigidbody::SetContinuousCollision(bool on) {
    continuous_ = on;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    // Tells SyncIn to keep this velocity if the Transform was moved too; otherwise a moved body is
    // stopped.
    velocitySet_ = true;
    // A kinematic body is skipped because Bullet derives its velocity from its change of pose.
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(ToBullet(v));
        body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    velocitySet_ = true;
    if (body_ && !isKinematic_) {
        body_->setAngularVelocity(ToBullet(w));
        body_->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    return body_ ? FromBullet(body_->getWorldTransform().getOrigin()) : transform->position();
}

Quaternion Rigidbody::rotation() const {
    return body_ ? FromBullet(body_->getWorldTransform().getRotation()) : transform->rotation();
}

void Rigidbody::MovePosition(const Vector3& target) {
    hasMove_ = true;
    moveTarget_ = target;
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    hasTurn_ = true;
    turnTarget_ = target.normalized();
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    // Cleared first, so the body doesn't resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}
