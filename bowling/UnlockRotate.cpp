/*
 * Each fixed step copies the grandparent's world x angle and zeroes y and z, dropping its other
 * turns; without a grandparent nothing happens.
 */
#include "bowling/UnlockRotate.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Transform.h"

void UnlockRotate::Start() {
    Transform* parent = transform->parent();
    ballPostion = parent ? parent->parent() : nullptr;
}

void UnlockRotate::FixedUpdate() {
    if (!ballPostion) return;
    const float angle = ballPostion->eulerAngles().x;
    Debug::Log("ballPostion.eulerAngles.x==>" + std::to_string(angle));
    transform->SetRotation(Quaternion::Euler(angle, 0, 0));
}
