#pragma once
#include <cstdint>

// This phone's LAN role. During a match the thrower is Host: its own messages are applied through
// the local echo, the watcher applies them on receipt.
enum class PlayType : int32_t { None = 0, Host = 1, Guest = 2 };

inline const char* PlayTypeName(PlayType t) {
    switch (t) {
        case PlayType::Host:
            return "Host";
        case PlayType::Guest:
            return "Guest";
        default:
            return "None";
    }
}
