#pragma once
#include "engine/math/Quaternion.h"
#include "engine/runtime/Component.h"

// One pin of a rack and its fall test, run every physics step. A pin whose rotation relative to the
// rack tips past about 35 degrees about a horizontal axis is down; it is counted once, however it
// moves afterwards, and announced with BottleDown. The single-player, versus and LAN pins are faces
// over it that say where the count goes.
class RackPin : public Component {
public:
    // A component of the local rotation quaternion past this is a fallen pin (2 asin 0.3 = 34.9 deg).
    static constexpr float kDownComponent = 0.3f;

    int index = 0;         // 0 to 9; selects the pin's picture and, for the ball's hit sound, a front pin
    bool isScore = false;  // judged down and counted

    // Down when |x| or |z| of the rotation exceeds kDownComponent; a turn about the vertical axis
    // alone never counts.
    static bool IsDown(const Quaternion& localRotation);

    void FixedUpdate() override;

protected:
    // Whether the test runs at this step (the LAN pins count only while their controller allows it).
    virtual bool CountingAllowed() const { return true; }
    // Adds the fallen pin to the count of the throw in progress; runs before BottleDown is raised.
    virtual void AddToThrowCount() = 0;
};
