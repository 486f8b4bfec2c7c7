#pragma once
#include <string>

#include "core/EventsManage.h"
#include "engine/flow/Sequence.h"
#include "engine/runtime/Component.h"

// The lobby's money tip: every change of coins, gems and experience arrives here as a code on
// GameMoneyTips ("CA|500", "CAJD|1000|10", ...). It applies the change to the profile, saves it,
// runs the level check and shows the change floating over the screen.
class GameMessage : public Component {
public:
    // The money tip: a fading group whose children "Coin", "Jewel" and "Exp" each hold a "Text".
    GameObject* moneyObject = nullptr;

    // Where the tip rests, hidden, between two tips.
    static constexpr float kRestY = -300.0f;

    void OnEnable() override;
    void OnDisable() override;

    void MoneyTips(const EventData& data);
    // Opens the level-up dialog.
    void LevelUp();

private:
    // Raises the level when the experience has reached the threshold (at most one level a tip).
    void LevelCheck();
    void ShowOnly(bool coin, bool jewel, bool exp);
    void SetChildText(const std::string& child, const std::string& text);
    void Animate();
    Sequence tip_;
};
