#pragma once
#include <string>

// The record behind one row of the room list.
struct RoomModel {
    std::string roomName;
    std::string roomIp;
    bool isStart = false;
};
