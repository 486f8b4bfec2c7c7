/*
 * Reads the LAN ports and broadcast address from the settings at each call; a port outside 0 to
 * 65535 is logged and replaced by its default.
 */
#include "lan/LanSettings.h"

#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"

namespace {
uint16_t Port(const char* key, int fallback) {
    const int value = Settings::GetInt(key, fallback);
    // Checked before the cast, which would turn 70000 into 4464.
    if (value < 0 || value > 65535) {
        Debug::LogWarning(std::string(key) + " is not a port; using " + std::to_string(fallback));
        return static_cast<uint16_t>(fallback);
    }
    return static_cast<uint16_t>(value);
}
}  // namespace

uint16_t LanSettings::TcpPort() {
    return Port("lan.tcpPort", 6678);
}

uint16_t LanSettings::UdpPort() {
    return Port("lan.udpPort", 6677);
}

std::string LanSettings::Broadcast() {
    return Settings::GetString("lan.broadcast", "255.255.255.255");
}
