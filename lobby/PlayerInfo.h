#pragma once
#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class Image;
class Text;

// The lobby's player panel: name, level, experience bar, coins and gems. When it starts after a
// completed single-player game it pays the completion reward.
class PlayerInfo : public Component {
public:
    Text* playerName = nullptr;
    Text* playerLevel = nullptr;
    Text* playerJewel = nullptr;
    Text* playerCoins = nullptr;
    Image* playerExp = nullptr;  // filled to experience / threshold
    Image* playerIcon = nullptr;

    // The coins every completed single-player game pays, whatever its score.
    static constexpr int kCompletionReward = 500;
    static constexpr float kRewardDelay = 0.3f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayerInfoRefresh(const EventData& data);
    // Pays the completion reward through a money tip.
    void AddCoin();

private:
    float ExpFill() const;
};
