#pragma once
#include <cstdint>

#include "engine/runtime/Component.h"

// The level-up dialog: its title bounces in, then the star, the reward and the OK button appear;
// OK pays 100 coins for every level above the first.
class LevelUpDialog : public Component {
public:
    GameObject* title = nullptr;  // scaled in
    GameObject* star = nullptr;
    GameObject* icon = nullptr;  // its child "Text" shows the reward
    GameObject* okBtn = nullptr;

    static constexpr float kTitleDelay = 0.3f;
    static constexpr float kTitleSeconds = 0.3f;

    void OnEnable() override;
    void OnDisable() override;
    void OK();

    // The coins a level pays: 100 x level - 100, never below 0 nor past the 32-bit range.
    static int32_t Reward(int32_t level);
};
