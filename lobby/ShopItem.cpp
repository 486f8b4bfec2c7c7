/*
 * Runs a shop entry for any of the three kinds through a Kind table, so the shared code has no
 * branches on ball, pin or lane. Init finds the children, hooks the buttons and draws the
 * catalogue item; InitStatus then picks the buttons to show from the saved status, the item in use
 * and the trial. Clicks go through BtnOnClick, which changes the shared player or trial state, and
 * for a use or a purchase raises the kind's refresh event so that the enabled entries of that kind
 * redraw together.
 */
#include "lobby/ShopItem.h"

#include <memory>

#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "host/FunctionInterface.h"
#include "lobby/Utils.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

namespace {
void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not expanded again. The searched text must not be empty, or the loop would
    // never end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Marks item i as owned by storing a new model with status 1, the value Init and InitStatus test
// for. The model type is deduced from the setter passed in.
template <class Model>
void Own(void (*set)(int, std::shared_ptr<Model>), int i) {
    set(i, std::make_shared<Model>(1));
}

// The values are matched to the fields of Kind by position, so a field added or moved there must
// be added or moved in all three tables. The accessors for the item in use and the trial return
// references, which lets the shared code both read and assign through them.
const ShopItem::Kind kBall{"Shadow/Icon",
                           "Num",
                           "GetBall",
                           true,
                           true,
                           true,
                           EventsKey::RefreshBallStatus,
                           "TrialBall",
                           "BallTrial",
                           [] { return ProductConfig::balls.size(); },
                           [](size_t i) {
                               const auto& b = ProductConfig::balls[i];
                               return ShopItem::Info{b.ballName,   b.ballIcon,  b.effectName, b.ballSpeed,
                                                     b.ballStrong, b.coinsBuff, b.unlockType, b.unlockPrice};
                           },
                           [](int i) { return GameDataManger::GetBallStatus(i)->status; },
                           [](int i) { Own(GameDataManger::SetBallStatus, i); },
                           [](Player& p) -> int32_t& { return p.playerBallIndex; },
                           [](Trial& t) -> int32_t& { return t.ballTrial; },
                           []() -> bool& { return GlobalVariable::isBallTrial; },
                           Utils::GetTrialBallStatus};

// Pins have no effect, speed or strength, so those Info fields stay empty; Describe does not read
// the last two for this kind.
const ShopItem::Kind kPin{"Icon",
                          "Desc",
                          "GetPan",
                          false,
                          false,
                          false,
                          EventsKey::RefreshPinStatus,
                          "TrialPin",
                          "PinTrial",
                          [] { return ProductConfig::pins.size(); },
                          [](size_t i) {
                              const auto& b = ProductConfig::pins[i];
                              return ShopItem::Info{b.pinName, b.pinIcon,   "",           "",
                                                    "",        b.coinsBuff, b.unlockType, b.unlockPrice};
                          },
                          [](int i) { return GameDataManger::GetPinStatus(i)->status; },
                          [](int i) { Own(GameDataManger::SetPinStatus, i); },
                          [](Player& p) -> int32_t& { return p.playerPinIndex; },
                          [](Trial& t) -> int32_t& { return t.pinTrial; },
                          []() -> bool& { return GlobalVariable::isPinTrial; },
                          Utils::GetTrialPinStatus};

const ShopItem::Kind kLane{"Icon",
                           "Desc",
                           "GetLane",
                           false,
                           false,
                           false,
                           EventsKey::RefreshLaneStatus,
                           "TrialLane",
                           "LaneTrial",
                           [] { return ProductConfig::lanes.size(); },
                           [](size_t i) {
                               const auto& b = ProductConfig::lanes[i];
                               return ShopItem::Info{b.laneName, b.laneIcon,  "",           "",
                                                     "",         b.coinsBuff, b.unlockType, b.unlockPrice};
                           },
                           [](int i) { return GameDataManger::GetLaneStatus(i)->status; },
                           [](int i) { Own(GameDataManger::SetLaneStatus, i); },
                           [](Player& p) -> int32_t& { return p.playerLaneIndex; },
                           [](Trial& t) -> int32_t& { return t.laneTrial; },
                           []() -> bool& { return GlobalVariable::isLaneTrial; },
                           Utils::GetTrialLaneStatus};
}  // namespace

const ShopItem::Kind& ShopItem::BallKind() {
    return kBall;
}
const ShopItem::Kind& ShopItem::PinKind() {
    return kPin;
}
const ShopItem::Kind& ShopItem::LaneKind() {
    return kLane;
}

// Fills the placeholders of the template. Pins and lanes have only "&", and an item without a coin
// buff gets an empty description. A buff of 0.5 is passed on as 50.
std::string ShopItem::Describe(const Kind& kind, const Info& item, const std::string& templ) {
    if (!kind.ballDescription)
        return item.coinsBuff != 0 ? Replaced(templ, "&", Utils::DecimalText(item.coinsBuff * 100)) : "";
    // "%" has to be replaced before "&", because the text put in for "&" ends in a percent sign of
    // its own that would otherwise be taken for the strength placeholder.
    std::string text = Replaced(Replaced(templ, "%", item.strong), "*", item.speed);
    if (item.coinsBuff != 0)
        return Replaced(text, "&",
                        "<color=\"#FFFF00\">+" + Utils::DecimalText(item.coinsBuff * 100) + "%</color>");
    // Without a buff, the text from the last full stop on is dropped, and the unfilled "&" with it
    // when it stands there: "Power %. Coins &" with strength 8 becomes "Power 8".
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

// Guards the catalogue lookups, which index without a range check of their own. With 20 items,
// indexes 0 to 19 pass.
bool ShopItem::Valid() const {
    return index >= 0 && static_cast<size_t>(index) < kind_.count();
}

// Can be called again to redraw the entry: the children are looked up anew, while the listeners
// and the description template are taken only once. The index must be set beforehand, since an
// invalid one ends the method after the buttons are hooked.
void ShopItem::Init() {
    const std::string group = kind_.buyGroup;
    itemIcon = UI::Get<Image>(transform, kind_.pictureChild);
    itemName = UI::Get<Text>(transform, "Title/Name");
    itemDesc = UI::Get<Text>(transform, kind_.descriptionChild);
    itemPrice = UI::Get<Text>(transform, group + "/Get/Bg/Text");
    icon = UI::Get<Image>(transform, group + "/Get/Bg/Icon");
    auto find = [this](const std::string& path) {
        Transform* t = transform->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    get = find(group + "/Get");
    trial = find(group + "/Trial");
    use = find("Use");
    choose = find("Choose");
    // A second set of listeners would make one click run BtnOnClick twice, and so buy twice. Each
    // lambda holds its own button object, whose name later decides the action.
    if (!initialised_)
        for (GameObject* b : {get, trial, use})
            if (auto* button = b ? b->GetComponent<Button>() : nullptr)
                button->onClick.AddListener([this, b] { BtnOnClick(b); });
    initialised_ = true;
    if (!Valid()) return;

    const Info item = kind_.info(static_cast<size_t>(index));
    if (itemIcon)
        if (auto sprite = Resources::Load<Sprite>(item.icon)) itemIcon->SetSprite(*sprite);
    if (itemName) itemName->SetText(item.name);
    if (itemDesc) {
        // Only the first pass still finds the placeholders in the label; SetText overwrites them,
        // so later passes must start from the kept copy.
        if (template_.empty()) template_ = itemDesc->text();
        itemDesc->SetText(Describe(kind_, item, template_));
    }
    const bool owned = kind_.status(index) == 1;
    // Set here because InitStatus does nothing without a player, and for a locked item it leaves
    // this button alone.
    SetShown(get, !owned);
    InitStatus();
    if (item.unlockType == UnlockType::CHECKIN) {
        SetShown(icon ? icon->gameObject : nullptr, false);
        if (itemPrice) {
            // Over the whole area, the currency picture's place included.
            auto* rt = itemPrice->rectTransform();
            // Only the left edge moves to 0; the bottom offset is kept.
            rt->SetOffsetMin({0, rt->offsetMin().y});
            itemPrice->SetText("<color=\"#FF8C00\">Check-in</color>");
        }
    } else {
        if (icon) icon->SetSprite(item.unlockType == UnlockType::GEMS ? gems : coins);
        if (itemPrice) itemPrice->SetText(std::to_string(item.unlockPrice));
    }
}

// The effect is created here and not in Init, so that repeated Init calls do not stack copies on
// the picture. Init must have run before, as it finds the picture that becomes the parent.
void ShopItem::Start() {
    if (!kind_.hasEffect || !Valid() || !itemIcon) return;
    const Info item = kind_.info(static_cast<size_t>(index));
    if (!item.effectName.empty())
        itemEffect = Prefabs::Instantiate("Ball2DEffect/" + item.effectName, itemIcon->transform);
}

void ShopItem::OnEnable() {
    // Refresh events raised while the entry was disabled did not reach it, so its buttons may be
    // out of date. Before Init there are no buttons to redraw.
    if (kind_.redrawWhenEnabled && initialised_) InitStatus();
    EventsManage::GetInstance()->AttachEvent(kind_.refreshKey,
                                             EventsManage::CommonEvent::Bind<&ShopItem::RefreshStatus>(this));
}

void ShopItem::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(kind_.refreshKey,
                                             EventsManage::CommonEvent::Bind<&ShopItem::RefreshStatus>(this));
}

void ShopItem::RefreshStatus(const EventData&) {
    InitStatus();
}

// An owned item shows either "Use" or the chosen mark, never both: with item 4 in use, entry 4
// shows the mark and an owned entry 7 shows "Use". A locked item shows the trial button instead.
void ShopItem::InitStatus() {
    if (!Valid() || !GlobalVariable::currentPlayer) return;
    if (kind_.status(index) == 1) {
        const bool inUse = kind_.inUse(*GlobalVariable::currentPlayer) == index;
        SetShown(trial, false);
        SetShown(use, !inUse);
        SetShown(choose, inUse);
        SetShown(get, false);
        return;
    }
    SetShown(use, false);
    SetShown(choose, false);
    SetShown(trial, true);
    ApplyTrialPicture();
}

void ShopItem::ApplyTrialPicture() {
    auto* button = trial ? trial->GetComponent<Button>() : nullptr;
    auto* picture = trial ? trial->GetComponent<Image>() : nullptr;
    if (!button) return;
    // 0 stands for no trial. With item 4 on trial, entry 4 gets the chosen picture and a locked
    // entry 7 the inactive one, and neither can be clicked, so one trial per kind runs at a time.
    const int32_t onTrial = kind_.trial(GlobalVariable::trialInfo);
    if (onTrial == index) {
        button->interactable = false;
        if (picture) picture->SetSprite(trialChoose);
    } else if (onTrial != 0) {
        button->interactable = false;
        if (picture) picture->SetSprite(trialUnActive);
    }
}

// The action is chosen by the object's name, so these strings must match the child names that Init
// looks up. A renamed child would do nothing when clicked.
void ShopItem::BtnOnClick(GameObject* btnObject) {
    if (!btnObject || !Valid() || !GlobalVariable::currentPlayer) return;
    const Info item = kind_.info(static_cast<size_t>(index));
    Player& player = *GlobalVariable::currentPlayer;
    SoundManage* sound = SoundManage::Instance;
    const std::string& name = btnObject->name;
    if (name == "Get") {
        Buy(item);
    } else if (name == "Use") {
        if (sound) sound->BtnClick();
        // Assigns straight into the player through the returned reference. Saving and the refresh
        // event come after it, so that the entry used before gives up its mark in the same pass.
        kind_.inUse(player) = index;
        GameDataManger::SetPlayerInfo();
        Raise(kind_.refreshKey);
    } else if (name == "Trial") {
        // The reward context is set before the ad is requested, so it is in place whenever the
        // ad's outcome is handled.
        GlobalVariable::isVideoReward = true;
        GlobalVariable::videoRewardString = kind_.videoContext;
        FunctionInterface::ShowVideoAD();
        kind_.trial(GlobalVariable::trialInfo) = index;
        FunctionInterface::TrackEvent(TrackEventID::Trial,
                                      {{"TrialTag", kind_.trialTag}, {"TrialName", item.name}});
    }
}

// Checks the price, then pays, unlocks and puts the item in use in one go. Relies on BtnOnClick
// having checked the index and the player.
void ShopItem::Buy(const Info& item) {
    Player& player = *GlobalVariable::currentPlayer;
    SoundManage* sound = SoundManage::Instance;
    const bool byCoins = item.unlockType == UnlockType::COINS;
    // Check-in items are ruled out first, because the last test would otherwise treat them as
    // priced in gems. A balance equal to the price is enough: 500 coins buy an item that costs
    // 500.
    const char* lack = item.unlockType == UnlockType::CHECKIN              ? "By check-in get"
                       : byCoins && player.playerCoins < item.unlockPrice  ? "Lack of coins"
                       : !byCoins && player.playerJewel < item.unlockPrice ? "Lack of gems"
                                                                           : nullptr;
    if (lack) {
        if (sound) sound->NoMoney();
        Raise(EventsKey::GameMessgae, std::string(lack));
        return;
    }
    if (sound) sound->BtnClick();
    // The balance is not changed in this method; the event carries the currency code and the
    // amount, such as "CD|500".
    Raise(EventsKey::GameMoneyTips, (byCoins ? "CD|" : "JD|") + std::to_string(item.unlockPrice));
    kind_.setOwned(index);
    kind_.inUse(player) = index;
    GameDataManger::SetPlayerInfo();
    // Evaluated after the item is marked as owned, since buying the last locked item can change
    // the answer.
    kind_.available() = kind_.anyLocked();
    // Raised last, so the entries redraw from the finished state.
    Raise(kind_.refreshKey);
}
