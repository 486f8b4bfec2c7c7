#pragma once
#include "lobby/ShopItem.h"

// The shop entry of one ball.
class BallItem : public ShopItem {
public:
    BallItem() : ShopItem(BallKind()) {}

    Image*& ballIcon = itemIcon;
    Text*& ballName = itemName;
    Text*& ballDesc = itemDesc;
    Text*& ballPrice = itemPrice;
    GameObject*& ballEffect = itemEffect;
};
