#pragma once
#include "bowling/RackPin.h"

// A pin of the versus rack: a fallen pin adds 1 to the count of the side throwing
// (GlobalVariable::VSPlayeBattleIndex).
class VSPlayerBowl : public RackPin {
public:
    // The versus controller's counts of the throw in progress, of side 1 and side 2; the
    // controller points them at its own counters while it runs. Nothing is counted while null.
    static inline int* player1TempScore = nullptr;
    static inline int* player2TempSocre = nullptr;

protected:
    void AddToThrowCount() override;
};
