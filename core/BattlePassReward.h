#pragma once
#include <cstdint>

// The claim state of one battle-pass level.
class BattlePassReward {
public:
    int32_t rewardIndex = 0;   // the level
    int32_t rewardStatus = 0;  // 0 not reached, 1 claimable, 2 claimed

    BattlePassReward() = default;
    BattlePassReward(int32_t rewardIndex_, int32_t rewardStatus_)
        : rewardIndex(rewardIndex_), rewardStatus(rewardStatus_) {}

    // The saved members in file order, with the value each takes when absent or damaged.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("rewardIndex", self.rewardIndex, 0);
        field("rewardStatus", self.rewardStatus, 0);
    }
};
