/*
 * Turns the host's text answers into rewards, saved state and bus events. While enabled, the one
 * surviving instance is registered as receiver for four answers. Login and purchase answers count
 * only if FunctionInterface confirms that one was pending, and a video answer only while
 * GlobalVariable says a reward was asked for. Coins and gems are not added here: they go out as
 * GameMoneyTips codes, which GameMessage applies and saves.
 */
#include "lobby/EventListener.h"

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/platform/Debug.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/GameObject.h"
#include "host/FunctionInterface.h"
#include "lobby/TimeManage.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"
#include "versus/ProfileWebService.h"

namespace {
// These must stay the same names that OnEnable registers, because OnDisable clears the receivers
// from this list.
constexpr const char* kAnswers[] = {"FacebookLoginResult", "VideoRewardResult", "PurchaseSuccess",
                                    "PurchaseFailed"};

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}
}  // namespace

std::string EventListener::BattlePassProductId() {
    // The second argument is the id used when the setting is absent.
    return Settings::GetString("host.battlePassProductId", "pinfall.battlepass");
}

void EventListener::Awake() {
    if (Instance && Instance != this) {
        GameObject::Destroy(gameObject);
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject);
}

void EventListener::OnEnable() {
    // A duplicate on its way out must not take the receivers over from the surviving instance, nor
    // clear them in OnDisable.
    if (Instance != this) return;
    HostBridge::SetReceiver("FacebookLoginResult", [this](const std::string& m) { FacebookLoginResult(m); });
    HostBridge::SetReceiver("VideoRewardResult", [this](const std::string& m) { VideoRewardResult(m); });
    HostBridge::SetReceiver("PurchaseSuccess", [this](const std::string& m) { PurchaseSuccess(m); });
    HostBridge::SetReceiver("PurchaseFailed", [this](const std::string& m) { PurchaseFailed(m); });
}

void EventListener::OnDisable() {
    if (Instance != this) return;
    for (const char* answer : kAnswers) HostBridge::ClearReceiver(answer);
}

void EventListener::OnDestroy() {
    // Only the owner clears the pointer; a duplicate being destroyed leaves it alone.
    if (Instance == this) Instance = nullptr;
}

void EventListener::FacebookLoginResult(const std::string& msg) {
    const auto bar = msg.find('|');
    const auto& player = GlobalVariable::currentPlayer;
    if (bar == std::string::npos || !player) {
        // Nothing to go on: no id and name to save, so nothing is granted either.
        Debug::LogWarning("FacebookLoginResult: no \"|\" between id and name; ignored");
        return;
    }
    // Asked only after the format check, so a malformed answer does not use up the pending login.
    if (!FunctionInterface::TakePendingLogin()) {
        Debug::LogWarning("FacebookLoginResult: no login was asked for; ignored");
        return;
    }
    player->playerFBId = msg.substr(0, bar);
    // The split is at the first bar, so a name may hold more of them: "12|A|B" gives id "12" and
    // name "A|B".
    player->playerName = msg.substr(bar + 1);
    player->playerFacebookStatus = 1;
    GameDataManger::SetPlayerInfo();
    Raise(EventsKey::RefreshPlayerInfo, std::string("Player"));
    // The login bonus of 100 gems.
    Raise(EventsKey::GameMoneyTips, std::string("JA|100"));
    Raise(EventsKey::RefreshFacebookStatus);
    SubmitUserToServer();
}

void EventListener::SubmitUserToServer() {
    StartCoroutine(ProfileWebService::SubmitUserToServer());
}

void EventListener::VideoRewardResult(const std::string& msg) {
    if (msg != "Ok" || !GlobalVariable::isVideoReward) return;
    const std::string& reward = GlobalVariable::videoRewardString;
    if (reward == "FreeReward") {
        Raise(EventsKey::GameMoneyTips, std::string("CA|500"));
        // FreeReward answers this by disabling its button and starting a new countdown.
        Raise(EventsKey::FreeCoinsReset);
    } else if (reward == "TrialBall") {
        Raise(EventsKey::RefreshBallStatus);
    } else if (reward == "TrialPin") {
        Raise(EventsKey::RefreshPinStatus);
    } else if (reward == "TrialLane") {
        Raise(EventsKey::RefreshLaneStatus);
    } else if (reward == "FreeTrial") {
        Raise(EventsKey::FreeTrialResult);
    }
}

void EventListener::PurchaseSuccess(const std::string& msg) {
    if (!FunctionInterface::TakePendingPayment(msg)) {
        Debug::LogWarning("PurchaseSuccess: " + msg + " was not being paid for; nothing granted");
        return;
    }
    for (const ProductConfig::GemPropertry& pack : ProductConfig::gems) {
        if (pack.gemsId != msg) continue;
        Raise(EventsKey::GameMoneyTips, "JA|" + std::to_string(pack.gemsNum));
        // Spending adds up over purchases: a total of 1.50 leaves the adverts on, and another 1.50
        // makes 3.00, which passes kNoAdsSpend and turns them off.
        const float total = GameDataManger::GetBuyPrice() + pack.gemsPrice;
        GameDataManger::SetBuyPrice(total);
        if (total >= kNoAdsSpend) AdvertisingOff();
    }
    if (msg != BattlePassProductId()) return;
    if (SoundManage::Instance) SoundManage::Instance->ActiveBattlePass();
    // Marked before the events go out, so listeners already find the pass active.
    if (GlobalVariable::currentBattlePass) GlobalVariable::currentBattlePass->passStatus = true;
    if (TimeManage::Instance) TimeManage::Instance->IsShowBattlePass(true);
    Raise(EventsKey::ShowDialog, std::string("BattlePass"));
    Raise(EventsKey::BattlePassActive);
    Raise(EventsKey::RefreshTips, std::string("Show"));
    AdvertisingOff();
    FunctionInterface::TrackEvent(TrackEventID::ActiveBattlePass);
}

void EventListener::PurchaseFailed(const std::string& msg) {
    // The result is not needed: the payment stops being pending and nothing is granted.
    FunctionInterface::TakePendingPayment(msg);
}

void EventListener::AdvertisingOff() {
    // Cleared before the save and before ClearAD, so listeners to that event already read the new
    // status.
    GlobalVariable::adStatus = false;
    GameDataManger::SetADStatus();
    FunctionInterface::HideBanner();
    FunctionInterface::HideNativeAd();
    Raise(EventsKey::ClearAD);
}
