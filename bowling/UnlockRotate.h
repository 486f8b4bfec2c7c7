#pragma once
#include "engine/runtime/Component.h"

// Turns a decoration on the ball (its grandchild) with the ball's forward roll only.
class UnlockRotate : public Component {
public:
    Transform* ballPostion = nullptr;  // the grandparent, found at start

    void Start() override;
    void FixedUpdate() override;
};
