/*
 * Builds a complete profile from the caller's values, stored as given with no range checks. The
 * strings and the picture pointer arrive by value and are moved into place.
 */
#include "core/Player.h"

#include <utility>

// The nine numbers share one type, so swapped arguments still compile; note that lane comes before
// pin.
Player::Player(std::string playerName_, std::string playerFBId_, std::shared_ptr<Texture2D> playerIcon_,
               int32_t playerLv_, int32_t playerExp_, int32_t playerJewel_, int32_t playerCoins_,
               int32_t playerBallIndex_, int32_t playerLaneIndex_, int32_t playerPinIndex_,
               int32_t playerFacebookStatus_, int32_t playerChampionshipLevel_)
    : playerName(std::move(playerName_)),
      playerFBId(std::move(playerFBId_)),
      playerIcon(std::move(playerIcon_)),
      playerLv(playerLv_),
      playerExp(playerExp_),
      playerJewel(playerJewel_),
      playerCoins(playerCoins_),
      playerBallIndex(playerBallIndex_),
      playerLaneIndex(playerLaneIndex_),
      playerPinIndex(playerPinIndex_),
      playerFacebookStatus(playerFacebookStatus_),
      playerChampionshipLevel(playerChampionshipLevel_) {}
