#pragma once
#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

// The red marker on the lobby's battle-pass button: on while some level waits to be claimed.
class BattlePassTips : public Component {
public:
    GameObject* tips = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshTips(const EventData& data);
};
