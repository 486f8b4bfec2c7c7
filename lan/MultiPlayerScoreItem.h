#pragma once
#include "bowling/FrameCells.h"

// One frame of a LAN score card; `card` is its side's card, so bonuses come from the same side.
class MultiPlayerScoreItem : public FrameCells {
public:
    bool isServer = true;  // the server side's card (player 1)
};
