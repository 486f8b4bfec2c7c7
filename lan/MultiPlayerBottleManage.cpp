/*
 * Forces single pins down or up, ignoring an index out of range or an empty slot, and keeps a
 * pin's isScore in step with whether it is shown.
 */
#include "lan/MultiPlayerBottleManage.h"

#include "bowling/RackPin.h"
#include "engine/runtime/GameObject.h"

void MultiPlayerBottleManage::SyncDown(int index) {
    if (index < 0 || index >= kPinCount || !bottles[static_cast<size_t>(index)]) return;
    if (RackPin* pin = Pin(index)) pin->isScore = true;
    bottles[static_cast<size_t>(index)]->SetActive(false);
}

void MultiPlayerBottleManage::SyncReset(int index) {
    if (index < 0 || index >= kPinCount || !bottles[static_cast<size_t>(index)]) return;
    bottles[static_cast<size_t>(index)]->SetActive(true);
    StandUp(index);
    if (RackPin* pin = Pin(index)) pin->isScore = false;
}
