#pragma once
#include <string>

#include "core/EventsManage.h"
#include "engine/flow/Sequence.h"
#include "engine/runtime/Component.h"

// The lobby's money tip, reward pop-up and floating message. Every change of coins, gems and
// experience arrives here as a code on GameMoneyTips ("CA|500", "CAJD|1000|10", ...) or, for
// battle-pass and check-in rewards, on RefreshBattlePassReward ("CA|130", "BALL|4"); it applies
// the change to the profile, saves it, runs the level check and shows the change.
class GameMessage : public Component {
public:
    // The floating message: a fading group with a child "Content" holding the text.
    GameObject* messageObject = nullptr;
    // The money tip: a fading group whose children "Coin", "Jewel" and "Exp" each hold a "Text".
    GameObject* moneyObject = nullptr;
    // The reward pop-up: a "Boom" particle child and a "Bg" child holding "RewardCoins",
    // "RewardGems" and "RewardModel" (each with a "Text"; "RewardModel" also an "Icon").
    GameObject* rewardObject = nullptr;
    // The ball effect shown in the pop-up by the last item reward, or none.
    GameObject* effectObject = nullptr;

    // Where the money tip and the message rest, hidden, between two showings.
    static constexpr float kRestY = -300.0f;
    static constexpr float kMessageRestY = -350.0f;
    static constexpr float kLevelUpDelay = 1.5f;

    void OnEnable() override;
    void OnDisable() override;

    void MoneyTips(const EventData& data);
    void RewardTips(const EventData& data);
    void Message(const EventData& data);
    // Opens the level-up dialog.
    void LevelUp();

private:
    // Raises the level when the experience has reached the threshold (at most one level a tip).
    void LevelCheck();
    void ShowOnly(bool coin, bool jewel, bool exp);
    void SetChildText(GameObject* root, const std::string& path, const std::string& text);
    void Animate();
    void ShowItemReward(const std::string& kind, int32_t index);
    Sequence tip_;
    Sequence message_;
};
