/*
 * Handles the battle-pass offer's actions: looking raises ShowDialog, closing raises CloseDialog
 * with this object, and buying calls Pay and then closes the same way.
 */
#include "lobby/BattlePassPreview.h"

#include <string>

#include "core/EventsManage.h"
#include "core/SoundManage.h"
#include "host/FunctionInterface.h"
#include "lobby/EventListener.h"

void BattlePassPreview::CloseDialog() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
}

void BattlePassPreview::ShowBattlePass() {
    EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowDialog, std::string("BattlePass"));
}

void BattlePassPreview::BuyBattlePass() {
    FunctionInterface::Pay(EventListener::BattlePassProductId(), kPrice);
    // Runs as soon as Pay returns, without reading an outcome.
    CloseDialog();
}
