#include "bowling/LockRotate.h"

#include "engine/runtime/Transform.h"

void LockRotate::Start() {
    ballPostion = transform->parent();
}

void LockRotate::FixedUpdate() {
    if (!ballPostion) return;
    // The quaternion's x component (within -1..1) read as degrees: the object stays within a
    // degree of level whatever the ball does.
    transform->SetRotation(Quaternion::Euler(-ballPostion->rotation().x, 0, 0));
}
