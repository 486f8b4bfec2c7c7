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
    // The component the completion reward waits on: one that stays enabled as long as the lobby
    // scene lives, so hiding this panel within the wait (a championship under way hides it at
    // once) does not lose the reward. This panel itself when unset.
    Component* rewardClock = nullptr;

    // The coins every completed single-player game pays, whatever its score.
    static constexpr int kCompletionReward = 500;
    static constexpr float kRewardDelay = 0.3f;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayerInfoRefresh(const EventData& data);
    // Pays the completion reward through a money tip.
    static void AddCoin();
    // The completion reward is waiting to be paid.
    bool RewardPending() const;

private:
    float ExpFill() const;
    // Starts the download of the player's own picture when logged in with Facebook.
    void DownloadPicture();
    bool pictureArrived_ = false;
};
