#pragma once
#include "engine/runtime/Component.h"
#include "lan/RoomModel.h"

class Button;
class Room;
class Text;

// One row of the room list: the room's name and address and its join button.
class RoomItem : public Component {
public:
    Text* roomName = nullptr;
    Text* roomAddress = nullptr;
    Button* joinGame = nullptr;
    RoomModel roomModel;
    Room* room = nullptr;  // the screen the row is listed on

    // Keeps the model and shows its name and address.
    void SetRoomName(const RoomModel& model);
    // Connects to the row's room and waits on the screen's wait panel.
    void JoinGameBtn();
};
