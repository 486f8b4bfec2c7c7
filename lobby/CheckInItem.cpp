/*
 * Draws one day of the check-in: the reward amount once at the start, the overlay and marker at
 * the start and again on each RefreshLogin event.
 */
#include "lobby/CheckInItem.h"

#include <string>

#include "core/GlobalVariable.h"
#include "engine/platform/Calendar.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

void CheckInItem::Start() {
    if (index >= 0 && static_cast<size_t>(index) < ProductConfig::logins.size()) {
        const auto& day = ProductConfig::logins[static_cast<size_t>(index)];
        // Rewards of type CHECKIN are not amounts, so their text stays as it is; others read like
        // "+50".
        if (day.rewardType != UnlockType::CHECKIN && rewardNum)
            rewardNum->SetText("+" + std::to_string(day.rewardNum));
    }
    Redraw();
}

void CheckInItem::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::RefreshLogin, EventsManage::CommonEvent::Bind<&CheckInItem::RefreshLogin>(this));
}

void CheckInItem::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::RefreshLogin, EventsManage::CommonEvent::Bind<&CheckInItem::RefreshLogin>(this));
}

void CheckInItem::RefreshLogin(const EventData&) {
    Redraw();
}

void CheckInItem::Redraw() {
    const int days = GlobalVariable::currentLoginDays;
    // GetLoginDays is compared with a day of the year, whereas currentLoginDays above is used as a
    // count of check-ins.
    const bool checkedInToday = Calendar::DayOfYear() == GameDataManger::GetLoginDays();
    if (checkedInToday) {
        if (index < days) {
            if (block) block->SetActive(true);
            if (choose) choose->SetActive(false);
        }
        return;
    }
    // With 3 check-ins and none today, tiles 0 to 2 are covered and tile 3 is marked. Once today's
    // is made and the count is 4, tiles 0 to 3 are covered, tile 3 loses its marker and tile 4
    // waits.
    if (index == days && choose) choose->SetActive(true);
    if (index < days && block) block->SetActive(true);
}
