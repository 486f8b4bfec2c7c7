#pragma once
#include "engine/runtime/Component.h"

// Lets an object remove itself, for an animation or effect to call when it is done.
class DestoryObj : public Component {
public:
    void DestoryObject();
};
