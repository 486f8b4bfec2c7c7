/*
 * Draws the current player's data into the lobby panel, in full at the start and then piece by
 * piece as RefreshPlayerInfo events name what changed. The completion reward is scheduled from
 * Start and paid by raising a money tip event. A picture download reports back through a flag that
 * Update polls.
 */
#include "lobby/PlayerInfo.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GlobalVariable.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "lobby/Utils.h"
#include "versus/ProfileWebService.h"

namespace {
constexpr float kRefreshSeconds = 0.3f;

void SetText(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

void PlayerInfo::Start() {
    if (const auto& p = GlobalVariable::currentPlayer) {
        SetText(playerName, p->playerName);
        SetText(playerLevel, "Lv." + std::to_string(p->playerLv));
        SetText(playerJewel, std::to_string(p->playerJewel));
        SetText(playerCoins, std::to_string(p->playerCoins));
        DownloadPicture();
        // The threshold has to be stored before the bar is drawn, because ExpFill divides by it.
        GlobalVariable::currentLevelUpExp = Utils::GetNextLevelExp(p->playerLv);
        if (playerExp) playerExp->SetFillAmount(ExpFill());
    }
    if (GlobalVariable::personalIsCompleted) {
        if (Time::timeScale != 1.0f) Time::timeScale = 1.0f;
        // A completed game with no count still pays once; a count of 3 pays 1500. The lambda takes
        // its own copy because the global count is cleared just below.
        const int games = std::max(1, GlobalVariable::personalGamesToPay);
        (rewardClock ? rewardClock : this)
            ->Invoke(
                "AddCoin", [games] { AddCoins(games); }, kRewardDelay);
        // Cleared at once so that the next start of the panel does not pay the same games again.
        GlobalVariable::personalIsCompleted = false;
        GlobalVariable::personalGamesToPay = 0;
    }
}

void PlayerInfo::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::RefreshPlayerInfo, EventsManage::CommonEvent::Bind<&PlayerInfo::PlayerInfoRefresh>(this));
}

void PlayerInfo::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::RefreshPlayerInfo, EventsManage::CommonEvent::Bind<&PlayerInfo::PlayerInfoRefresh>(this));
}

void PlayerInfo::PlayerInfoRefresh(const EventData& data) {
    const auto& p = GlobalVariable::currentPlayer;
    if (!p) return;
    const std::string what = EventsManage::Text(data);
    if (what == "Jewel" && playerJewel) {
        DOScramble(playerJewel, std::to_string(p->playerJewel), kRefreshSeconds);
    } else if (what == "Coin" && playerCoins) {
        DOScramble(playerCoins, std::to_string(p->playerCoins), kRefreshSeconds);
    } else if (what == "Exp") {
        // The bar is measured against the threshold already held in GlobalVariable, which is not
        // worked out again here.
        SetText(playerLevel, "Lv." + std::to_string(p->playerLv));
        if (playerExp) DOFillAmount(playerExp, ExpFill(), kRefreshSeconds);
    } else if (what == "Player") {
        SetText(playerName, p->playerName);
        DownloadPicture();
    }
}

void PlayerInfo::AddCoin() {
    AddCoins(1);
}

void PlayerInfo::AddCoins(int games) {
    EventsManage::GetInstance()->TriigerEvent(EventsKey::GameMoneyTips,
                                              "CA|" + std::to_string(int64_t{kCompletionReward} * games));
}

void PlayerInfo::DownloadPicture() {
    const auto& p = GlobalVariable::currentPlayer;
    // A coroutine is started only while this component is active and enabled.
    if (!p || p->playerFacebookStatus == 0 || p->playerFBId.empty() || !isActiveAndEnabled()) return;
    StartCoroutine(ProfileWebService::DownLoadIcon(pictureArrived_));
}

void PlayerInfo::Update() {
    if (!pictureArrived_) return;
    // The flag is lowered first, so each arrival sets the sprite once and not on every frame.
    pictureArrived_ = false;
    const auto& p = GlobalVariable::currentPlayer;
    if (p && p->playerIcon && playerIcon) playerIcon->SetSprite(UI::WholeSprite(p->playerIcon.get()));
}

bool PlayerInfo::RewardPending() const {
    // Must ask the same component, under the same name, that Start used for its Invoke.
    return (rewardClock ? rewardClock : this)->IsInvoking("AddCoin");
}

float PlayerInfo::ExpFill() const {
    const auto& p = GlobalVariable::currentPlayer;
    // Without a player or a positive threshold the bar is empty, which also avoids dividing by
    // zero. 150 of 600 experience gives 0.25.
    if (!p || GlobalVariable::currentLevelUpExp <= 0) return 0.0f;
    return static_cast<float>(p->playerExp) / static_cast<float>(GlobalVariable::currentLevelUpExp);
}
