#pragma once
#include <cstdint>
#include <memory>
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

    // The saved members in file order, with the value each takes when absent or damaged (those of
    // a new profile). The picture is held at run time only.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("playerName", self.playerName, "Player");
        field("playerFBId", self.playerFBId, "");
        field("playerIcon", self.playerIcon, nullptr);
        field("playerLv", self.playerLv, 1);
        field("playerExp", self.playerExp, 0);
        field("playerJewel", self.playerJewel, 0);
        field("playerCoins", self.playerCoins, 0);
        field("playerBallIndex", self.playerBallIndex, 0);
        field("playerLaneIndex", self.playerLaneIndex, 0);
        field("playerPinIndex", self.playerPinIndex, 0);
        field("playerFacebookStatus", self.playerFacebookStatus, 0);
        field("playerChampionshipLevel", self.playerChampionshipLevel, 1);
    }
};
