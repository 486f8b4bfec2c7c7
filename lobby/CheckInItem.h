#pragma once
#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class Text;

// One day tile of the check-in, "Day" + n: its reward, the collected overlay and today's marker.
class CheckInItem : public Component {
public:
    Text* rewardNum = nullptr;     // "Desc"
    GameObject* block = nullptr;   // "Blcok", the collected overlay
    GameObject* choose = nullptr;  // "Choose", today's marker
    int index = 0;                 // day - 1

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshLogin(const EventData& data);

private:
    void Redraw();
};
