#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

// The claim state of one battle-pass level.
class BattlePassReward {
public:
    int32_t rewardIndex = 0;   // the level
    int32_t rewardStatus = 0;  // 0 not reached, 1 claimable, 2 claimed

    BattlePassReward() = default;
    BattlePassReward(int32_t rewardIndex_, int32_t rewardStatus_)
        : rewardIndex(rewardIndex_), rewardStatus(rewardStatus_) {}

    void WriteJson(std::string& out) const;
    static bool ReadJson(const nlohmann::json& j, BattlePassReward& out, std::string& error);
};
