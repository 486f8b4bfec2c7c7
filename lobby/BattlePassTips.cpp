/*
 * Switches the marker from the reward records, which are scanned at Start and whenever RefreshTips
 * is raised while the component is enabled.
 */
#include "lobby/BattlePassTips.h"

#include <string>

#include "core/GlobalVariable.h"
#include "engine/runtime/GameObject.h"

void BattlePassTips::Start() {
    RefreshTips(std::string("Hide"));
}

void BattlePassTips::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::RefreshTips, EventsManage::CommonEvent::Bind<&BattlePassTips::RefreshTips>(this));
}

void BattlePassTips::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::RefreshTips, EventsManage::CommonEvent::Bind<&BattlePassTips::RefreshTips>(this));
}

void BattlePassTips::RefreshTips(const EventData& data) {
    if (!tips) return;
    // "Show" lights the marker by itself; for other text one record with rewardStatus 1 is enough,
    // so "Hide" does not force it off.
    bool on = EventsManage::Text(data) == "Show";
    for (const auto& [key, record] : *GlobalVariable::battlePassRewardList) {
        if (on) break;
        on = record.rewardStatus == 1;
    }
    tips->SetActive(on);
}
