#pragma once
#include <string>

#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class Loading;

// The lobby's navigation: the main panel and the panels entered from it (versus scene choice,
// championship, LAN room), the buttons that open dialogs, and the back key. Leaving for a game goes
// through the loading panel.
class Lobby : public Component {
public:
    GameObject* lan_room = nullptr;       // the LAN room panel
    GameObject* personal = nullptr;       // the versus scene choice panel
    GameObject* lobby = nullptr;          // the main panel
    GameObject* championships = nullptr;  // the championship panel, named "Championships"
    GameObject* moreAdBtn = nullptr;
    GameObject* setting = nullptr;  // the settings button
    GameObject* back = nullptr;     // the back button
    Loading* loading = nullptr;
    GameObject* no_ad = nullptr;  // the remove-ads button
    // The matchmaking panel inside the versus scene choice, set by whoever builds that panel: the
    // back key leaves the scene choice only while matchmaking is not shown.
    GameObject* vsPanel = nullptr;

    // Seconds after the lobby starts on a check-in day before the check-in dialog opens.
    static constexpr float kCheckInDelay = 1.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The mode buttons, by button name: "Personal", "Global", "Championships", "LAN".
    void BtnClick(const std::string& btnName);
    // Hides `obj` (a panel entered from the main panel) and shows the main panel.
    void BackLobby(GameObject* obj);
    // Leaves the versus scene choice for the main panel: the back button, and the back key there.
    void BackFromPersonal();
    void CheckIn();
    void Setting();
    void BattlePass();
    void ShowMore();
    // Loads the scene of that build index through the loading panel.
    void ChangeScene(int index);
    void PlaySinglePlayer();
    void ClearAD(const EventData& data);

    // The check-in is offered: fewer than seven check-ins and none yet today.
    static bool IsCheckInDay();

private:
    bool Shown(const GameObject* o) const;
    void ShowMessage(const std::string& text) const;
    // Opens a panel from the main panel when the network is there; says so otherwise.
    bool NeedsNetwork() const;
    bool championshipPending_ = false;
};
