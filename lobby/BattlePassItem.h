#pragma once
#include <array>
#include <string>

#include "core/BattlePassReward.h"
#include "core/EventsManage.h"
#include "lobby/ItemRender.h"

class Button;
class Image;
class Text;

// One level of the battle-pass list: its reward picture and text, its level and its claim button.
class BattlePassItem : public ItemRender {
public:
    Image* icon = nullptr;                 // "Icon"
    Text* needLv = nullptr;                // "Lv/Bg/Text"
    Text* rewardDesc = nullptr;            // "Lv/Text"
    Button* get = nullptr;                 // "Get", its label the child "Text"
    std::string type;                      // "-2" coins, "-1" gems, "0" ball, "1" pin set, "2" lane
    int rewardIndex = 0;                   // the catalogue position of an item reward
    std::array<std::string, 3> dataModel;  // type, shown text, level
    BattlePassReward currentReward;
    GameObject* ballEffect = nullptr;

    void Init() override;
    void OnSetData(const std::string& data) override;
    void OnEnable() override;
    void OnDisable() override;

    void GetReward();
    void RefreshBattlePass(const EventData& data);

    int32_t levelNumber() const { return currentReward.rewardIndex; }

private:
    void RedrawButton();
    void ReadRecord();
    void RemoveEffect();
    bool wired_ = false;
};
