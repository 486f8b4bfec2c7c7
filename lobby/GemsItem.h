#pragma once
#include <string>

#include "engine/runtime/Component.h"

class Text;

// A gem pack of the shop, "GemItem" + n: gems bought with money through the host.
class GemsItem : public Component {
public:
    Text* gemsNum = nullptr;    // "Num"
    Text* gemsPrice = nullptr;  // "Get/Bg/Text"
    GameObject* get = nullptr;  // "Get"
    int index = 0;              // n - 1

    void Start() override;
    void BtnOnClick();
    // The pack's price as the host is asked for it: up to seven significant digits.
    static std::string PriceText(float price);
};
