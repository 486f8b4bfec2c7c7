/*
 * Judges a pin by its tilt each physics step and sets isScore before counting and announcing it,
 * so BottleDown handlers already see the pin as down.
 */
#include "bowling/RackPin.h"

#include <cmath>

#include "core/EventsManage.h"

bool RackPin::IsDown(const Quaternion& localRotation) {
    return std::fabs(localRotation.x) > kDownComponent || std::fabs(localRotation.z) > kDownComponent;
}

void RackPin::FixedUpdate() {
    if (isScore || !CountingAllowed() || !IsDown(transform->localRotation())) return;
    isScore = true;
    AddToThrowCount();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::BottleDown, static_cast<int32_t>(index));
}
