#pragma once
#include <cstdint>
#include <string>

// The analytics events; the host receives their names as text.
enum class TrackEventID : int32_t {
    Trial = 0,
    GameMode = 1,
    ActiveBattlePass = 2,
};

inline std::string TrackEventIDName(TrackEventID id) {
    switch (id) {
        case TrackEventID::Trial:
            return "Trial";
        case TrackEventID::GameMode:
            return "GameMode";
        case TrackEventID::ActiveBattlePass:
            return "ActiveBattlePass";
    }
    return std::to_string(static_cast<int32_t>(id));
}
