/*
 * Sets up the base with a function, so battlePlayer is looked up when called.
 */
#include "lan/MultiPlayerMaterialsManage.h"

#include "core/GlobalVariable.h"

MultiPlayerMaterialsManage::MultiPlayerMaterialsManage()
    : EquipmentLooks(Faces{"Host", false, [] { return GlobalVariable::battlePlayer.get(); }}) {}
