/*
 * Configures the shared equipment looks for "Player" and looks up the opponent on demand, null
 * without a battle.
 */
#include "bowling/MaterialsManage.h"

#include "core/Battle.h"
#include "core/GlobalVariable.h"

MaterialsManage::MaterialsManage()
    : EquipmentLooks({"Player", true, [] {
                          const auto& battle = GlobalVariable::vsBattle;
                          return battle ? battle->player2.get() : nullptr;
                      }}) {}
