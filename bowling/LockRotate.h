#pragma once
#include "engine/runtime/Component.h"

// Keeps a decoration on the ball (its child) level while the ball spins.
class LockRotate : public Component {
public:
    Transform* ballPostion = nullptr;  // the parent, found at start

    void Start() override;
    void FixedUpdate() override;
};
