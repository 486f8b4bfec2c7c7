#pragma once
#include "engine/runtime/Component.h"

class Text;

// A coin pack of the shop, "CoinItem" + n: coins for gems.
class CoinsItem : public Component {
public:
    Text* coinsNum = nullptr;    // "Num"
    Text* coinsPrice = nullptr;  // "Get/Bg/Text"
    GameObject* get = nullptr;   // "Get"
    int index = 0;               // n - 1

    void Start() override;
    void BtnOnClick();
};
