/*
 * Fills one row of the room list; joining starts the connection first, then has the screen
 * schedule the start message.
 */
#include "lan/RoomItem.h"

#include "engine/ui/Text.h"
#include "lan/LocalNetManager.h"
#include "lan/Room.h"

void RoomItem::SetRoomName(const RoomModel& model) {
    roomModel = model;
    if (roomName) roomName->SetText(model.roomName);
    if (roomAddress) roomAddress->SetText(model.roomIp);
}

void RoomItem::JoinGameBtn() {
    LocalNetManager::GetInstance().ConnectToHost({roomModel.roomName, roomModel.roomIp});
    if (room) room->JoinGame();
}
