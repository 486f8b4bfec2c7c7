#pragma once
#include <string>
#include <vector>

#include "bowling/PinDiagram.h"

// The pin indicator of the LAN match screen. On the thrower's phone a fallen pin is marked and
// told to the other phone; there the messages mark it.
class MultiPlayerBottle : public PinDiagram {
public:
    void BottleDown(const EventData& data) override;
    // Marks every pin of a list as fallen.
    void SyncBottle(const std::vector<int>& downBottleInfo);
    void SyncBottleByIndex(int index);
};
