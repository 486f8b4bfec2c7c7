#pragma once
#include "lobby/ShopItem.h"

// The shop entry of one pin set.
class PinItem : public ShopItem {
public:
    PinItem() : ShopItem(PinKind()) {}

    Image*& pinIcon = itemIcon;
    Text*& pinName = itemName;
    Text*& pinDesc = itemDesc;
    Text*& pinPrice = itemPrice;
};
