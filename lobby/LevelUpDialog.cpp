/*
 * Plays the level-up sequence whenever the dialog is enabled: after a short delay the title scales
 * up, and its completion reveals the other objects and writes the reward. Disabling hides them
 * again for the next opening. The amount shown and the amount paid both come from Reward(Level()).
 */
#include "lobby/LevelUpDialog.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/flow/Tween.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"

namespace {
int32_t Level() {
    return GlobalVariable::currentPlayer ? GlobalVariable::currentPlayer->playerLv : 1;
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

int32_t LevelUpDialog::Reward(int32_t level) {
    // Worked out in 64 bits so that a large level cannot overflow before the clamp: level 5 gives
    // 400, level 1 gives 0, and level 0 gives -100, raised to 0.
    const int64_t coins = 100 * int64_t{level} - 100;
    return static_cast<int32_t>(std::clamp<int64_t>(coins, 0, std::numeric_limits<int32_t>::max()));
}

void LevelUpDialog::OnEnable() {
    Invoke(
        "Title",
        [this] {
            if (!title) return;
            DOScale(title->transform(), 1.0f, kTitleSeconds).SetEase(Ease::OutBounce).OnComplete([this] {
                SetShown(star, true);
                SetShown(icon, true);
                SetShown(okBtn, true);
                if (Transform* t = icon ? icon->transform()->FindChild("Text") : nullptr)
                    if (auto* label = t->gameObject()->GetComponent<Text>())
                        label->SetText("+" + std::to_string(Reward(Level())));
            });
        },
        kTitleDelay);
}

void LevelUpDialog::OnDisable() {
    SetShown(star, false);
    SetShown(icon, false);
    SetShown(okBtn, false);
    if (title) {
        Tween::Kill(title);
        // The opening tween scales to 1, so the title must be back at zero for the bounce to show
        // again.
        title->transform()->SetLocalScale({0, 0, 0});
    }
}

void LevelUpDialog::OK() {
    EventsManage::GetInstance()->TriigerEvent(EventsKey::GameMoneyTips,
                                              "CA|" + std::to_string(Reward(Level())));
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
}
