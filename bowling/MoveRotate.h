#pragma once
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

// Spins a decorative object and lets it drift.
class MoveRotate : public Component {
public:
    Vector3 RotationSpeed{0, 20, 0};  // degrees per second
    float MoveForwardSpeed = 0;       // world units per frame, along its own forward
    float MoveRightSpeed = 0;         // world units per frame, along its own right

    void Update() override;
};
