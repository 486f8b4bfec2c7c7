/*
 * Lets the player into the championship: JoinGame checks the network and the balance, sends the
 * fee as a money message, sets the championship's state and swaps the lobby panel for the bracket
 * screen. A failed check shows a message and leaves that state alone.
 */
#include "versus/ChampionshipsDialog.h"

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/HttpManage.h"
#include "core/SoundManage.h"
#include "engine/runtime/GameObject.h"
#include "host/FunctionInterface.h"

namespace {
void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}
}  // namespace

void ChampionshipsDialog::JoinGame() {
    if (!HttpManage::GetNetworkStatus()) {
        Raise(EventsKey::GameMessgae, std::string("Please your network"));
        return;
    }
    const auto& me = GlobalVariable::currentPlayer;
    // A missing player is refused like a poor one; exactly 10000 coins are enough.
    if (!me || me->playerCoins < kFee) {
        if (SoundManage::Instance) SoundManage::Instance->NoMoney();
        Raise(EventsKey::GameMessgae, std::string("Lack of coins"));
        return;
    }
    Raise(EventsKey::GameMoneyTips, "CD|" + std::to_string(kFee));
    GlobalVariable::isChampionships = true;
    // Must be set before the bracket screen is activated: its OnEnable starts a new matching only
    // for a level below 2.
    GlobalVariable::championshipsLevel = 1;
    Raise(EventsKey::CloseDialog, gameObject);
    if (lobby) lobby->SetActive(false);
    if (championships) championships->SetActive(true);
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "Championships"}});
}

void ChampionshipsDialog::Close() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    Raise(EventsKey::CloseDialog, gameObject);
}
