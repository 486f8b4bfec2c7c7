#include "bowling/MoveRotate.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

void MoveRotate::Update() {
    transform->SetLocalRotation(transform->localRotation() *
                                Quaternion::Euler(RotationSpeed * Time::deltaTime));
    // Drift is per frame, not per second, as the decorations were tuned.
    transform->SetLocalPosition(transform->localPosition() + transform->forward() * MoveForwardSpeed +
                                transform->right() * MoveRightSpeed);
}
