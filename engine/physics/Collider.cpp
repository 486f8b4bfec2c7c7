/*
 * Joins the collider to its scene's PhysicsWorld on enable and takes it out on disable or
 * destruction; a non-null world_ marks it as registered, which prevents a second registration.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Scene.h"

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::OnEnable() {
    if (!world_ && gameObject->scene()) gameObject->scene()->GetSystem<PhysicsWorld>().Register(this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::Refresh() {
    if (world_) world_->MarkDirty(gameObject);
}
