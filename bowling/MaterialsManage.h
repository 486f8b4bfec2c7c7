#pragma once
#include "bowling/EquipmentLooks.h"

// The looks of the single-player and versus scenes: the local player's at the scene start, on
// "Player"; the versus opponent's (GlobalVariable::vsBattle's player2) on any other payload.
class MaterialsManage : public EquipmentLooks {
public:
    MaterialsManage();
};
