#pragma once
#include "bowling/Rack.h"

// The versus rack (the pool template "BottleVS"), with the two questions the computer asks before
// its throw.
class VSPlayerBowlManage : public Rack {
public:
    // How many pins stand (are not counted down), 0 to 10.
    int GetUnDownBottleNumber() const;
    // The highest index of a standing pin; 0 when every pin is down.
    int GetUnDownBottle() const;
};
