#pragma once
#include <cstdint>
#include <memory>

#include "core/Player.h"

// The current versus pairing and its outcome, carried from the versus game back to the lobby in
// GlobalVariable::vsBattle. Held in memory only.
class Battle {
public:
    std::shared_ptr<Player> player1;  // the local player
    std::shared_ptr<Player> player2;  // the opponent
    int32_t rewardCoins = 0;
    int32_t battleResult = 0;  // 0 no result, 1 the local player won, 2 lost
    bool isOver = false;
};
