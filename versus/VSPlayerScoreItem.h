#pragma once
#include "bowling/ScoreItem.h"

// One frame of a versus score card. The card it shows (`card`) is its side's row, so bonus balls
// come from that side's own later frames.
class VSPlayerScoreItem : public ScoreItem {
public:
    bool isVSPlayer = true;  // side 1's row (the local player); false on side 2's
};
