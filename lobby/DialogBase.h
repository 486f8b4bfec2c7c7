#pragma once
#include <string>

#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

// The lobby's dialog layer: ShowDialog with a dialog's name shows the dimming backdrop and grows
// that dialog; CloseDialog with a dialog's object shrinks and hides it, and the backdrop with it.
class DialogBase : public Component {
public:
    GameObject* blackBlock = nullptr;         // the dimming backdrop behind every dialog
    GameObject* chmpionship = nullptr;        // "ChampionshipsShow"
    GameObject* checkIn = nullptr;            // "CheckInShow"
    GameObject* levelUp = nullptr;            // "levelUp"
    GameObject* result = nullptr;             // "Result"
    GameObject* setting = nullptr;            // "Setting"
    GameObject* exitMatching = nullptr;       // "ExitMatching"
    GameObject* battlePass = nullptr;         // "BattlePass"
    GameObject* battlePassPreview = nullptr;  // "BattlePassPreview"
    GameObject* trial = nullptr;              // "Trial"

    static constexpr float kGrowSeconds = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    void ShowDialog(const EventData& data);
    void CloseDialog(const EventData& data);

    // Raises ShowDialog with `name` after `delay` seconds. The wait lives on this layer, which stays
    // as long as the lobby, so the dialog that asked may close meanwhile.
    void ShowLater(const std::string& name, float delay);

    // The dialog of that name, or null.
    GameObject* DialogNamed(const std::string& name) const;

private:
    // After a close: the backdrop stays, under the topmost dialog still open, or hides.
    void Restack();
    bool IsDialog(const GameObject* o) const;
};
