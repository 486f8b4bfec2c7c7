/*
 * Turns one level's claim state into a JSON object and back; ReadJson fills the caller's record
 * directly and sets error on success as well as failure.
 */
#include "core/BattlePassReward.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

void BattlePassReward::WriteJson(std::string& out) const {
    JsonWriter w(out);
    w.BeginObject();
    w.Member("rewardIndex", rewardIndex);
    w.Member("rewardStatus", rewardStatus);
    w.EndObject();
}

bool BattlePassReward::ReadJson(const nlohmann::json& j, BattlePassReward& out, std::string& error) {
    JsonReader r(j);
    r.Read("rewardIndex", out.rewardIndex);
    r.Read("rewardStatus", out.rewardStatus);
    error = r.error();
    return r.ok();
}
