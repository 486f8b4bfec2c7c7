#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/assets/Texture2D.h"

// A bowler's profile: the local player's saved profile, and also the record of an opponent or a
// championship entrant (never saved).
class Player {
public:
    static constexpr const char* TypeName = "Player";

    std::string playerName;
    std::string playerFBId;
    std::shared_ptr<Texture2D> playerIcon;  // held at run time only; always saved as null
    int32_t playerLv = 0;
    int32_t playerExp = 0;
    int32_t playerJewel = 0;
    int32_t playerCoins = 0;
    int32_t playerBallIndex = 0;
    int32_t playerLaneIndex = 0;
    int32_t playerPinIndex = 0;
    int32_t playerFacebookStatus = 0;
    int32_t playerChampionshipLevel = 0;

    Player() = default;
    Player(std::string playerName, std::string playerFBId, std::shared_ptr<Texture2D> playerIcon,
           int32_t playerLv, int32_t playerExp, int32_t playerJewel, int32_t playerCoins,
           int32_t playerBallIndex, int32_t playerLaneIndex, int32_t playerPinIndex,
           int32_t playerFacebookStatus, int32_t playerChampionshipLevel);

    void WriteJson(std::string& out) const;
    // False (with `error` set) when the JSON is not a profile; `out` may then be partly filled.
    static bool ReadJson(const nlohmann::json& j, Player& out, std::string& error);
};
