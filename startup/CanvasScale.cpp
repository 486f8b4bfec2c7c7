/*
 * Copies the 0 or 1 that DataInit::ScreenScale computed into the canvas's scaler, if it has one.
 */
#include "startup/CanvasScale.h"

#include "core/GlobalVariable.h"
#include "engine/ui/CanvasScaler.h"

void CanvasScale::Start() {
    if (auto* scaler = GetComponent<CanvasScaler>())
        scaler->matchWidthOrHeight = static_cast<float>(GlobalVariable::scaleWidthOrHeight);
}
