/*
 * Scans the rack's pin slots by isScore, skipping empty slots.
 */
#include "versus/VSPlayerBowlManage.h"

#include "bowling/RackPin.h"

int VSPlayerBowlManage::GetUnDownBottleNumber() const {
    int standing = 0;
    for (int i = 0; i < kPinCount; ++i)
        if (const RackPin* pin = Pin(i); pin && !pin->isScore) ++standing;
    return standing;
}

int VSPlayerBowlManage::GetUnDownBottle() const {
    // Scanning down, the first hit is the highest: pins 2 and 7 give 7.
    for (int i = kPinCount - 1; i >= 0; --i)
        if (const RackPin* pin = Pin(i); pin && !pin->isScore) return i;
    return 0;
}
