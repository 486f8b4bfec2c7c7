/*
 * Builds the battle pass reward list once and keeps the dialog's header current. Init fills the
 * grid with one text per level and after a short delay scrolls to the first reward found with
 * status 1, while Update rewrites level, progress and remaining time every frame from
 * GlobalVariable. Money rewards alternate through a counter kept in the dialog, so the texts
 * depend on the levels being walked in order.
 */
#include "lobby/BattlePassDialog.h"

#include <algorithm>
#include <cstdio>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BattlePassItem.h"
#include "lobby/TimeManage.h"
#include "lobby/Utils.h"
#include "save/ProductConfig.h"

namespace {
bool PassActive() {
    return GlobalVariable::currentBattlePass && GlobalVariable::currentBattlePass->passStatus;
}

bool InTable(const std::vector<std::string>& table, const std::string& level) {
    return std::find(table.begin(), table.end(), level) != table.end();
}
}  // namespace

// The place of a level in its reward table picks the product: in a table of "3" and "8", level 8
// gives 1. A level not in the table, or a place at or past `count`, gives 0, so callers must make
// sure the product list is not empty.
int BattlePassDialog::RewardPosition(const std::vector<std::string>& table, int32_t level, size_t count) {
    const auto it = std::find(table.begin(), table.end(), std::to_string(level));
    const size_t p = static_cast<size_t>(it - table.begin());
    return it == table.end() || p >= count ? 0 : static_cast<int>(p);
}

std::vector<std::string> BattlePassDialog::RewardTexts(int levels) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(std::max(0, levels)));
    for (int32_t L = 1; L <= levels; ++L) {
        const std::string l = std::to_string(L);
        std::string type, shown;
        // Ball, pin and lane tables are tried in that order and the first match wins. A table
        // whose product list is empty is passed over, so its level can end up as a money reward.
        if (InTable(GlobalVariable::Ball_Reward, l) && !ProductConfig::balls.empty()) {
            type = "0";
            shown = ProductConfig::balls[static_cast<size_t>(RewardPosition(GlobalVariable::Ball_Reward, L,
                                                                            ProductConfig::balls.size()))]
                        .ballName;
        } else if (InTable(GlobalVariable::Pin_Reward, l) && !ProductConfig::pins.empty()) {
            type = "1";
            shown = ProductConfig::pins[static_cast<size_t>(RewardPosition(GlobalVariable::Pin_Reward, L,
                                                                           ProductConfig::pins.size()))]
                        .pinName;
        } else if (InTable(GlobalVariable::Lane_Reward, l) && !ProductConfig::lanes.empty()) {
            type = "2";
            shown = ProductConfig::lanes[static_cast<size_t>(RewardPosition(GlobalVariable::Lane_Reward, L,
                                                                            ProductConfig::lanes.size()))]
                        .laneName;
        } else if (moneyRewardTpye < 1) {
            // With the counter at 0, level 1 gives 30 * 1 + 100, the text "-2#x130#1". If level 2
            // is a money level too, it takes the other branch, 2 * 2 + 10, as "-1#x14#2", and
            // resets the counter. Product levels in between leave the counter alone.
            type = "-2";
            coinsBase = 30 * L + 100;
            shown = "x" + std::to_string(coinsBase);
            ++moneyRewardTpye;
        } else {
            type = "-1";
            gemBase = 2 * L + 10;
            shown = "x" + std::to_string(gemBase);
            moneyRewardTpye = 0;
        }
        texts.push_back(type + "#" + shown + "#" + l);
    }
    return texts;
}

void BattlePassDialog::Init() {
    Invoke(
        "MoveTop", [this] { MoveTop(); }, kMoveTopDelay);
    // The scroll above is scheduled on every call; only the building is skipped once done. While
    // the grid is missing isFirst stays true, so a later Init can still build it.
    if (!isFirst || !dataGrid) return;
    dataGrid->SetItemRender<BattlePassItem>(item, copyItem);
    dataGrid->useLoopItems = true;
    dataGrid->ResetScrollPosition(true);
    dataGrid->SetData(RewardTexts(kLevels));
    isFirst = false;
}

void BattlePassDialog::MoveTop() {
    int n = 0;
    for (const auto& [key, record] : *GlobalVariable::battlePassRewardList)
        if (record.rewardStatus == 1) {
            // rewardIndex counts from 1 and rows from 0, so reward 5 scrolls to row 4; with no
            // match the list goes to its top.
            n = record.rewardIndex - 1;
            break;
        }
    // A saved level outside the list scrolls to the list's nearer end.
    if (dataGrid) dataGrid->ResetScrollPosition(std::clamp(n, 0, kLevels - 1));
}

void BattlePassDialog::CloseDialog() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
    if (PassActive() && TimeManage::Instance) TimeManage::Instance->IsShowBattlePass(false);
}

void BattlePassDialog::Update() {
    // Returning here also protects the code below, which reads currentBattlePass without a null
    // check.
    if (!PassActive()) {
        if (desc) desc->SetText("The Battle Pass has not been activated, please activate it first");
        if (expProgress) expProgress->SetFillAmount(0);
        if (level) level->SetText("--");
        return;
    }
    const float needed = GlobalVariable::battlePasslevelUpExp;
    const float spent = GlobalVariable::battlePassExp;
    if (desc)
        desc->SetText("Upgrade after <color=#FFFF00>" + Utils::GetFormatTime(needed - spent) + "</color>");
    if (level) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d",
                      static_cast<int>(GlobalVariable::currentBattlePass->passLevel));
        level->SetText(text);
    }
    // The test on `needed` avoids dividing by zero, and the clamp keeps the bar within its range:
    // 50 of 200 fills a quarter, 250 of 200 fills it whole.
    if (expProgress) expProgress->SetFillAmount(needed > 0 ? std::clamp(spent / needed, 0.0f, 1.0f) : 0.0f);
}
