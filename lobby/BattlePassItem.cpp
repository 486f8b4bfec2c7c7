/*
 * Turns a "type#text#level" entry into one row of the battle-pass list and pays out the row's
 * reward when it is claimed. The grid reuses a row for other levels, so OnSetData replaces what
 * the row holds: it splits the entry, reads the level's saved record, redraws the button and then
 * the picture. A click leads to GetReward, which announces the prize through events, marks the
 * level as received in the shared reward list, saves that list and redraws the button. While the
 * row is enabled, a RefreshBattlePass event makes it read the record again.
 */
#include "lobby/BattlePassItem.h"

#include <charconv>
#include <memory>

#include "core/GlobalVariable.h"
#include "core/Util.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "lobby/BattlePassDialog.h"
#include "lobby/Utils.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

namespace {
constexpr Color kGreyLabel{0.62f, 0.62f, 0.66f, 1};

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

// A missing pass counts as an inactive one, so callers need no null check of their own.
bool PassActive() {
    return GlobalVariable::currentBattlePass && GlobalVariable::currentBattlePass->passStatus;
}

// The money an already owned item pays instead: coins for a coin-priced one, gems otherwise.
std::string PriceCode(UnlockType type, int32_t price) {
    // A price of 500 gives "CA|500" for a coin-priced item and "JA|500" for one of any other
    // unlock type.
    return (type == UnlockType::COINS ? "CA|" : "JA|") + std::to_string(price);
}

// A path without an asset yields an empty Sprite, so a reused row does not go on showing the
// picture of its former level.
Sprite Load(const std::string& path) {
    auto s = Resources::Load<Sprite>(path);
    return s ? *s : Sprite{};
}
}  // namespace

void BattlePassItem::Init() {
    icon = UI::Get<Image>(transform, "Icon");
    needLv = UI::Get<Text>(transform, "Lv/Bg/Text");
    rewardDesc = UI::Get<Text>(transform, "Lv/Text");
    get = UI::Get<Button>(transform, "Get");
    // The flag limits the row to one listener even if Init runs again. The listener reads the
    // row's fields at the time of the click, so it needs no rewiring when the row moves to another
    // level.
    if (get && !wired_) get->onClick.AddListener([this] { GetReward(); });
    wired_ = true;
}

void BattlePassItem::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::RefreshBattlePass,
        EventsManage::CommonEvent::Bind<&BattlePassItem::RefreshBattlePass>(this));
}

void BattlePassItem::OnDisable() {
    // The same method and object are bound as in OnEnable, so this takes back exactly what was
    // attached there.
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::RefreshBattlePass,
        EventsManage::CommonEvent::Bind<&BattlePassItem::RefreshBattlePass>(this));
}

void BattlePassItem::ReadRecord() {
    int32_t L = 0;
    const std::string& text = dataModel[2];
    // A text that does not start with a number leaves L at 0; "37" gives 37.
    std::from_chars(text.data(), text.data() + text.size(), L);
    // The list is keyed by the level as text and must exist by now. A level without an entry gets
    // status 0, which the button shows as "Inactive".
    const BattlePassReward* saved = GlobalVariable::battlePassRewardList->TryGetValue(text);
    currentReward = saved ? *saved : BattlePassReward(L, 0);
    // Whatever the saved record holds here, the field is set to the level, because levelNumber and
    // the catalogue lookups in OnSetData rely on it.
    currentReward.rewardIndex = L;
}

void BattlePassItem::RemoveEffect() {
    // Clearing the pointer after the destruction lets this run for every new entry, with or
    // without an effect on the icon.
    if (!ballEffect) return;
    GameObject::Destroy(ballEffect);
    ballEffect = nullptr;
}

void BattlePassItem::OnSetData(const std::string& data) {
    const std::vector<std::string> parts = Util::Split(data, '#');
    // An entry without exactly three parts is ignored and the row keeps its former content.
    if (parts.size() != 3) return;
    dataModel = {parts[0], parts[1], parts[2]};
    type = parts[0];
    // The order matters: ReadRecord takes the level from dataModel[2], and RedrawButton takes the
    // status from the record just read.
    ReadRecord();
    RedrawButton();
    // The dialog is looked for beside the grid first and then upwards from the row itself. It may
    // still be null afterwards, in which case a money row keeps the sprite it has.
    const auto* dialog = m_owner ? m_owner->GetComponent<BattlePassDialog>() : nullptr;
    for (Transform* t = transform; !dialog && t; t = t->parent())
        dialog = t->gameObject()->GetComponent<BattlePassDialog>();
    // The effect hangs below the icon and would stay there when the row changes to another level,
    // so it goes before a new one can be made.
    RemoveEffect();
    if (icon) {
        auto* rt = icon->rectTransform();
        // Both start from the defaults on each call, since the row may have shown a pin set with
        // its own size and a height scale of 0.85 before.
        Vector2 size{106, 106};
        Vector3 scale{1, 1, 1};
        if (type == "-2" || type == "-1") {
            icon->SetType(Image::Type::Simple);
            if (rewardDesc) rewardDesc->SetText(parts[1]);
            if (dialog) icon->SetSprite(type == "-2" ? dialog->coinsIcon : dialog->gemsIcon);
        } else {
            icon->SetType(Image::Type::Simple);
            if (rewardDesc) rewardDesc->SetText("Get " + parts[1]);
            // Two fields share this name: the record's rewardIndex is the level, while the row's
            // own rewardIndex, set below, is a position in the catalogue.
            const int32_t L = currentReward.rewardIndex;
            if (type == "0") {
                rewardIndex = BattlePassDialog::RewardPosition(GlobalVariable::Ball_Reward, L,
                                                               ProductConfig::balls.size());
                // Position 0 is also the fallback of the lookup, so this test still matters for an
                // empty catalogue, where even 0 is out of range.
                if (static_cast<size_t>(rewardIndex) < ProductConfig::balls.size()) {
                    const auto& ball = ProductConfig::balls[static_cast<size_t>(rewardIndex)];
                    icon->SetSprite(Load(ball.ballIcon));
                    if (!ball.effectName.empty())
                        ballEffect = Prefabs::Instantiate("Ball2DEffect/" + ball.effectName, icon->transform);
                }
            } else if (type == "1") {
                size = {135, 120};
                scale = {1, 0.85f, 1};
                rewardIndex = BattlePassDialog::RewardPosition(GlobalVariable::Pin_Reward, L,
                                                               ProductConfig::pins.size());
                if (static_cast<size_t>(rewardIndex) < ProductConfig::pins.size())
                    icon->SetSprite(Load(ProductConfig::pins[static_cast<size_t>(rewardIndex)].pinIcon));
            } else if (type == "2") {
                size = {130, 100};
                rewardIndex = BattlePassDialog::RewardPosition(GlobalVariable::Lane_Reward, L,
                                                               ProductConfig::lanes.size());
                if (static_cast<size_t>(rewardIndex) < ProductConfig::lanes.size())
                    icon->SetSprite(Load(ProductConfig::lanes[static_cast<size_t>(rewardIndex)].laneIcon));
            }
        }
        if (rt) rt->SetSizeDelta(size);
        icon->transform->SetLocalScale(scale);
    }
    if (needLv) needLv->SetText("Lv." + parts[2]);
}

void BattlePassItem::RedrawButton() {
    if (!get) return;
    Text* label = UI::Get<Text>(get->transform, "Text");
    // Without an active pass the saved status is overruled by 0, so a level that could be claimed
    // (1) shows as "Inactive" until the pass is active.
    const int status = PassActive() ? currentReward.rewardStatus : 0;
    get->interactable = status == 1;
    if (label) {
        label->SetColor(status == 1 ? Color::white() : kGreyLabel);
        label->SetText(status == 1 ? "Get" : status == 2 ? "Received" : "Inactive");
    }
}

void BattlePassItem::GetReward() {
    // The button only reflects the last redraw, so the pass and the status are checked again at
    // the click. Status 2, set at the end of this method, stops a second payout.
    if (!PassActive() || currentReward.rewardStatus != 1) return;
    const std::string& shown = dataModel[1];
    if (type == "-2" || type == "-1") {
        // The first character of the shown text is dropped: "x500" on a coin row gives "CA|500".
        // The test for an empty text keeps substr from throwing on a start past the end.
        Raise(EventsKey::RefreshBattlePassReward,
              (type == "-2" ? "CA|" : "JA|") + shown.substr(shown.empty() ? 0 : 1));
    } else if (type == "0" && static_cast<size_t>(rewardIndex) < ProductConfig::balls.size()) {
        const auto& ball = ProductConfig::balls[static_cast<size_t>(rewardIndex)];
        // Ownership must be read before SetBallStatus below changes it: an owned ball pays its
        // price as money, a new one is unlocked. Pins and lanes follow the same pattern.
        if (GameDataManger::GetBallStatus(rewardIndex)->status == 1) {
            Raise(EventsKey::RefreshBattlePassReward, PriceCode(ball.unlockType, ball.unlockPrice));
        } else {
            Raise(EventsKey::RefreshBattlePassReward, "BALL|" + std::to_string(rewardIndex));
            GameDataManger::SetBallStatus(rewardIndex, std::make_shared<BallModel>(1));
            // The trial flag is worked out after the new status has been stored, so that it can
            // take the unlocked ball into account.
            GlobalVariable::isBallTrial = Utils::GetTrialBallStatus();
            Raise(EventsKey::RefreshBallStatus);
        }
    } else if (type == "1" && static_cast<size_t>(rewardIndex) < ProductConfig::pins.size()) {
        const auto& pin = ProductConfig::pins[static_cast<size_t>(rewardIndex)];
        if (GameDataManger::GetPinStatus(rewardIndex)->status == 1) {
            Raise(EventsKey::RefreshBattlePassReward, PriceCode(pin.unlockType, pin.unlockPrice));
        } else {
            Raise(EventsKey::RefreshBattlePassReward, "PIN|" + std::to_string(rewardIndex));
            GameDataManger::SetPinStatus(rewardIndex, std::make_shared<PinModel>(1));
            GlobalVariable::isPinTrial = Utils::GetTrialPinStatus();
        }
    } else if (type == "2" && static_cast<size_t>(rewardIndex) < ProductConfig::lanes.size()) {
        const auto& lane = ProductConfig::lanes[static_cast<size_t>(rewardIndex)];
        if (GameDataManger::GetLaneStatus(rewardIndex)->status == 1) {
            Raise(EventsKey::RefreshBattlePassReward, PriceCode(lane.unlockType, lane.unlockPrice));
        } else {
            Raise(EventsKey::RefreshBattlePassReward, "LANE|" + std::to_string(rewardIndex));
            GameDataManger::SetLaneStatus(rewardIndex, std::make_shared<LaneModel>(1));
            GlobalVariable::isLaneTrial = Utils::GetTrialLaneStatus();
        }
    }
    // The status goes into the row, then the shared list, then the save, all before the event, so
    // a handler that looks at the list finds this level already received.
    currentReward.rewardStatus = 2;
    (*GlobalVariable::battlePassRewardList)[dataModel[2]] = currentReward;
    GameDataManger::SetBattlePassStatus(GlobalVariable::battlePassRewardList);
    Raise(EventsKey::RefreshTips, std::string("Hide"));
    RedrawButton();
}

void BattlePassItem::RefreshBattlePass(const EventData&) {
    // The event can reach a row that is enabled but has no entry yet. Otherwise only the record
    // and button are renewed, as the picture depends on the entry alone.
    if (dataModel[2].empty()) return;
    ReadRecord();
    RedrawButton();
}
