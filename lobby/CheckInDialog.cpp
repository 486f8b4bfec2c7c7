/*
 * Pays the daily check-in reward and moves the count on. OnEnable sets the button from CanCheckIn,
 * CheckIn announces the reward through events, saves and schedules the close, and CloseDialog may
 * go on to queue the battle-pass offer. The shared currentLoginDays is both the number of
 * check-ins made and the index of the next reward.
 */
#include "lobby/CheckInDialog.h"

#include <memory>
#include <string>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/platform/Calendar.h"
#include "engine/ui/Button.h"
#include "lobby/DialogBase.h"
#include "lobby/Utils.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

namespace {
void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}
}  // namespace

bool CheckInDialog::CanCheckIn() {
    const int days = GlobalVariable::currentLoginDays;
    // The bounds here are what make the unchecked index into logins in CheckIn valid: with 7
    // check-ins made, days is 7 and the answer is no even if the catalogue is longer.
    return days >= 0 && days < static_cast<int>(ProductConfig::logins.size()) && days <= 6 &&
           Calendar::DayOfYear() != GameDataManger::GetLoginDays();
}

void CheckInDialog::OnEnable() {
    if (checkIn) checkIn->interactable = CanCheckIn();
}

void CheckInDialog::CheckIn() {
    if (!CanCheckIn()) return;
    const ProductConfig::LoginProperty& r =
        ProductConfig::logins[static_cast<size_t>(GlobalVariable::currentLoginDays)];
    if (r.reward == RewardType::MONEY) {
        // The amount travels as text after a prefix, so 100 coins are sent as "CA|100".
        if (r.rewardType == UnlockType::COINS)
            Raise(EventsKey::GameMoneyTips, "CA|" + std::to_string(r.rewardNum));
        if (r.rewardType == UnlockType::GEMS)
            Raise(EventsKey::GameMoneyTips, "JA|" + std::to_string(r.rewardNum));
    } else if (r.reward == RewardType::BALL && r.rewardType == UnlockType::CHECKIN) {
        Raise(EventsKey::RefreshBattlePassReward, "BALL|" + std::to_string(kCheckInBall));
        GameDataManger::SetBallStatus(kCheckInBall, std::make_shared<BallModel>(1));
    } else if (r.reward == RewardType::PIN && r.rewardType == UnlockType::CHECKIN) {
        Raise(EventsKey::RefreshBattlePassReward, "PIN|" + std::to_string(kCheckInPin));
        GameDataManger::SetPinStatus(kCheckInPin, std::make_shared<PinModel>(1));
    }
    if (SoundManage::Instance) SoundManage::Instance->CheckIn();
    GlobalVariable::currentLoginDays = Utils::SaturatedAdd(GlobalVariable::currentLoginDays, 1);
    GameDataManger::SetLoginDays();
    GameDataManger::SetCheckInDay();
    // Raised after the count and the saved day are updated, because the day tiles redraw from both
    // as soon as they hear it.
    Raise(EventsKey::RefreshLogin);
    if (checkIn) checkIn->interactable = false;
    Invoke(
        "CloseDialog", [this] { CloseDialog(); }, kCloseDelay);
}

void CheckInDialog::CloseDialog() {
    // Closing by hand within kCloseDelay must drop the pending call, or the close event and the
    // offer would come a second time.
    CancelInvoke("CloseDialog");
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    Raise(EventsKey::CloseDialog, gameObject);
    const auto& pass = GlobalVariable::currentBattlePass;
    // Waits on the dialog layer: this dialog is hidden before the offer is due.
    if ((!pass || !pass->passStatus) && dialogs) dialogs->ShowLater("BattlePassPreview", kOfferDelay);
}
