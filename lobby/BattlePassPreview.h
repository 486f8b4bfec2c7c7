#pragma once
#include "engine/runtime/Component.h"

// The battle-pass offer, shown while the pass is not active: look at the pass, buy it, or close.
class BattlePassPreview : public Component {
public:
    static constexpr const char* kPrice = "3.99";

    void CloseDialog();
    void ShowBattlePass();
    void BuyBattlePass();
};
