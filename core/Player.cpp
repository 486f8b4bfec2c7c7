#include "core/Player.h"

#include <utility>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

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

void Player::WriteJson(std::string& out) const {
    JsonWriter w(out);
    w.BeginObject();
    w.Member("playerName", playerName);
    w.Member("playerFBId", playerFBId);
    w.MemberNull("playerIcon");
    w.Member("playerLv", playerLv);
    w.Member("playerExp", playerExp);
    w.Member("playerJewel", playerJewel);
    w.Member("playerCoins", playerCoins);
    w.Member("playerBallIndex", playerBallIndex);
    w.Member("playerLaneIndex", playerLaneIndex);
    w.Member("playerPinIndex", playerPinIndex);
    w.Member("playerFacebookStatus", playerFacebookStatus);
    w.Member("playerChampionshipLevel", playerChampionshipLevel);
    w.EndObject();
}

bool Player::ReadJson(const nlohmann::json& j, Player& out, std::string& error) {
    JsonReader r(j);
    r.Read("playerName", out.playerName);
    r.Read("playerFBId", out.playerFBId);
    r.Read("playerLv", out.playerLv);
    r.Read("playerExp", out.playerExp);
    r.Read("playerJewel", out.playerJewel);
    r.Read("playerCoins", out.playerCoins);
    r.Read("playerBallIndex", out.playerBallIndex);
    r.Read("playerLaneIndex", out.playerLaneIndex);
    r.Read("playerPinIndex", out.playerPinIndex);
    r.Read("playerFacebookStatus", out.playerFacebookStatus);
    r.Read("playerChampionshipLevel", out.playerChampionshipLevel);
    error = r.error();
    return r.ok();
}
