#pragma once
#include "bowling/EquipmentLooks.h"

// The looks of the LAN match: "Host" puts on this phone's player's ball, pins and lane (trials
// first), anything else the opponent's. Nothing is applied when the scene starts.
class MultiPlayerMaterialsManage : public EquipmentLooks {
public:
    MultiPlayerMaterialsManage();
};
