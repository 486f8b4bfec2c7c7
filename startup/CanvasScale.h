#pragma once
#include "engine/runtime/Component.h"

// On a canvas that scales with the screen: keeps the reference width or height as the screen's
// shape asks (GlobalVariable::scaleWidthOrHeight).
class CanvasScale : public Component {
public:
    void Start() override;
};
