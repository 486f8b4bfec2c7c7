#pragma once
#include <cstdint>
#include <string>

// The LAN ports and broadcast address, from the settings (lan.tcpPort, lan.udpPort, lan.broadcast).
struct LanSettings {
    static uint16_t TcpPort();
    static uint16_t UdpPort();
    static std::string Broadcast();
};
