/*
 * Marks fallen pins by two routes: a local event, accepted only on the phone whose side has the
 * turn and then sent on, and indices from messages, which are drawn without being sent, so a mark
 * cannot echo between phones.
 */
#include "lan/MultiPlayerBottle.h"

#include "lan/GameMgr.h"
#include "lan/MultiPlayerManage.h"

void MultiPlayerBottle::BottleDown(const EventData& data) {
    if (!MultiPlayerManage::Instance || !MultiPlayerManage::Instance->IsMyTurn()) return;
    const auto* index = std::get_if<int32_t>(&data);
    if (!index || *index < 0 || *index >= kPinCount) return;
    PinDiagram::BottleDown(data);
    GameMgr::GetInstance().SendDownBottle(*index);
}

void MultiPlayerBottle::SyncBottle(const std::vector<int>& downBottleInfo) {
    for (int i : downBottleInfo) SyncBottleByIndex(i);
}

void MultiPlayerBottle::SyncBottleByIndex(int index) {
    if (index >= 0 && index < kPinCount) Show(index, bottleOff);
}
