/*
 * Turns the finished battle and the player's chosen equipment into coins and experience, shows
 * them as rows and pays them when confirmed. OnEnable runs Init, which calls Compute and keeps the
 * totals in rewardCoins and expValue; Ok sends those stored totals as a money tip. Two guards stop
 * a second payment: paid_ for this opening, and the static paidBattle_, which remembers the battle
 * across openings.
 */
#include "versus/BattleResultDialog.h"

#include <cmath>

#include "core/Battle.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "save/ProductConfig.h"

namespace {
template <class Item>
float Buff(const std::vector<Item>& items, int index) {
    if (index <= 0 || index >= static_cast<int>(items.size())) return 0;
    return items[static_cast<size_t>(index)].coinsBuff;
}

void ShowRow(GameObject* row, bool shown, int amount) {
    if (!row) return;
    row->SetActive(shown);
    if (!shown) return;
    if (Transform* value = row->transform()->Find("Value"))
        if (auto* text = value->gameObject()->GetComponent<Text>())
            text->SetText("+" + std::to_string(amount));
}
}  // namespace

int BattleResultDialog::Whole(double value) {
    // The default rounding mode rounds half to even.
    return static_cast<int>(std::nearbyint(value));
}

std::string BattleResultDialog::MoneyTip(int coins, int exp) {
    if (coins != 0) return "CAEA|" + std::to_string(coins) + "|" + std::to_string(exp);
    return "EA|" + std::to_string(exp);
}

BattleResultDialog::Reward BattleResultDialog::Compute(const Battle& battle, const Player& player) {
    Reward r;
    r.won = battle.battleResult == 1;
    if (r.won) {
        r.prize = battle.rewardCoins;
        r.ballRow = player.playerBallIndex != 0;
        if (r.ballRow)
            r.ballBonus = Whole(double(Buff(ProductConfig::balls, player.playerBallIndex)) * r.prize);
        r.exp = kWinExp;
    } else {
        r.loseRow = player.playerLaneIndex != 0;
        if (r.loseRow)
            r.consolation =
                Whole(double(Buff(ProductConfig::lanes, player.playerLaneIndex)) * (battle.rewardCoins / 2));
        r.exp = kLoseExp;
    }
    // The pin bonus applies to a win and a loss alike. A buff of 0.25 gives 12.5 on 50, rounded to
    // 12, and 5 on 20.
    r.pinRow = player.playerPinIndex != 0;
    if (r.pinRow) r.pinBonus = Whole(double(Buff(ProductConfig::pins, player.playerPinIndex)) * r.exp);
    return r;
}

void BattleResultDialog::OnEnable() {
    Init();
}

void BattleResultDialog::Init() {
    const auto& battle = GlobalVariable::vsBattle;
    const auto& player = GlobalVariable::currentPlayer;
    // Without a battle or a player the empty Reward hides every row except experience, which reads
    // +0.
    const Reward r = battle && player ? Compute(*battle, *player) : Reward{};
    ShowRow(coins, r.won, r.prize);
    ShowRow(coinsBuff, r.won && r.ballRow, r.ballBonus);
    ShowRow(coinsLose, !r.won && r.loseRow, r.consolation);
    ShowRow(exp, true, r.exp);
    ShowRow(expBuff, r.pinRow, r.pinBonus);
    rewardCoins = r.Coins();
    expValue = r.Exp();
    // A dialog opened without a battle, or again for one already paid, pays nothing.
    paid_ = !(battle && player) || paidBattle_.lock() == battle;
}

void BattleResultDialog::Ok() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    auto* events = EventsManage::GetInstance();
    events->TriigerEvent(EventsKey::CloseDialog, gameObject);
    if (paid_) return;
    // Both marks are set before the tip is raised, so a handler that led back here would find the
    // reward paid. The weak pointer recognises the battle without keeping it alive.
    paid_ = true;
    paidBattle_ = GlobalVariable::vsBattle;
    events->TriigerEvent(EventsKey::GameMoneyTips, MoneyTip(rewardCoins, expValue));
}
