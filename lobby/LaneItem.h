#pragma once
#include "lobby/ShopItem.h"

// The shop entry of one lane.
class LaneItem : public ShopItem {
public:
    LaneItem() : ShopItem(LaneKind()) {}

    Image*& laneIcon = itemIcon;
    Text*& laneName = itemName;
    Text*& laneDesc = itemDesc;
    Text*& lanePrice = itemPrice;
};
