#pragma once
#include <string>

// One discovered room: its name as announced and the announcing phone's IPv4 address.
struct RoomInfo {
    std::string name;
    std::string Ip;
};
