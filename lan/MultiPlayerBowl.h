#pragma once
#include "bowling/RackPin.h"

// A pin of the LAN rack: it counts only while the match controller lets pins count, and only on
// the phone whose side has the turn, into that side's count and the list of fallen pins.
class MultiPlayerBowl : public RackPin {
protected:
    bool CountingAllowed() const override;
    void AddToThrowCount() override;
};
