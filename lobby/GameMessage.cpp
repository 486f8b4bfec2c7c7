/*
 * Turns reward and payment codes from the event bus into profile changes and short on-screen
 * animations. A code is split into parts, matched against a table of forms and parsed into one
 * amount for each change; only when all the amounts parse are the balances changed and the
 * listeners told to refresh. Item codes touch no balance and just fill the pop-up. The profile and
 * the level threshold are shared through GlobalVariable, and the two fading boxes each keep their
 * running sequence so that a new showing can stop the last.
 */
#include "lobby/GameMessage.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "core/Util.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "lobby/Utils.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

namespace {
enum class Balance { Coins, Jewel, Exp };

// One balance change of a code: which balance, and whether its amount is added or taken.
struct Change {
    Balance balance;
    bool add;
};

// The amounts of a code follow its name in the order of the changes: "CAJD|1000|10" adds 1000
// coins and takes 10 gems.
struct Form {
    const char* code;
    std::vector<Change> changes;
};

const std::vector<Form>& Forms() {
    // Built once and kept for the whole run, so the pointers ParseCode returns into it stay valid.
    static const std::vector<Form> forms = {
        {"CA", {{Balance::Coins, true}}},
        {"CD", {{Balance::Coins, false}}},
        {"JA", {{Balance::Jewel, true}}},
        {"JD", {{Balance::Jewel, false}}},
        {"EA", {{Balance::Exp, true}}},
        {"CAEA", {{Balance::Coins, true}, {Balance::Exp, true}}},
        {"CAJA", {{Balance::Coins, true}, {Balance::Jewel, true}}},
        {"CAJD", {{Balance::Coins, true}, {Balance::Jewel, false}}},
    };
    return forms;
}

// The forms a reward pop-up pays in money.
const std::vector<Form>& RewardForms() {
    static const std::vector<Form> forms = {
        {"CA", {{Balance::Coins, true}}},
        {"JA", {{Balance::Jewel, true}}},
        {"CAJA", {{Balance::Coins, true}, {Balance::Jewel, true}}},
    };
    return forms;
}

// The names serve twice, as children of the money tip and as the payload of RefreshPlayerInfo, so
// renaming one affects the layout and the listeners too.
const char* ChildOf(Balance b) {
    switch (b) {
        case Balance::Coins:
            return "Coin";
        case Balance::Jewel:
            return "Jewel";
        case Balance::Exp:
            return "Exp";
    }
    return "";
}

int32_t& FieldOf(Player& p, Balance b) {
    switch (b) {
        case Balance::Coins:
            return p.playerCoins;
        case Balance::Jewel:
            return p.playerJewel;
        case Balance::Exp:
            return p.playerExp;
    }
    return p.playerCoins;
}

bool ParseInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be one number within 32 bits: "12x" stops before the end and
    // "5000000000" is out of range, so both fail. A leading plus sign fails as well, while a minus
    // sign is accepted.
    return !text.empty() && ec == std::errc() && p == end;
}

// The form of `parts` in `forms` and its amounts; null when the form is not listed or an amount
// is missing or not a number.
const Form* ParseCode(const std::vector<Form>& forms, const std::vector<std::string>& parts,
                      std::vector<int32_t>& amounts) {
    const Form* form = nullptr;
    for (const Form& f : forms)
        if (parts[0] == f.code) form = &f;
    if (!form) return nullptr;
    for (size_t i = 0; i < form->changes.size(); ++i) {
        int32_t n = 0;
        // Amount i sits one place further on, after the code. With "CAJA|50" the second change
        // looks for parts[2], which is not there, and the whole code is refused before a balance
        // has changed.
        if (i + 1 >= parts.size() || !ParseInt(parts[i + 1], n)) {
            Debug::LogWarning("GameMessage: the amounts of " + parts[0] + " are not numbers");
            return nullptr;
        }
        amounts.push_back(n);
    }
    return form;
}

// Applies the changes; a balance that would pass either end of the 32-bit range stops there.
void Apply(Player& player, const Form& form, const std::vector<int32_t>& amounts) {
    for (size_t i = 0; i < form.changes.size(); ++i) {
        const Change& c = form.changes[i];
        int32_t& field = FieldOf(player, c.balance);
        // Widened before the sign is turned, since the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        field = Utils::SaturatedAdd(field, c.add ? int64_t{amounts[i]} : -int64_t{amounts[i]});
    }
}

void Refresh(Balance b) {
    EventsManage::GetInstance()->TriigerEvent(EventsKey::RefreshPlayerInfo, std::string(ChildOf(b)));
}

GameObject* Child(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Fades `group` in while it moves to `shownY`, holds it a second, then fades it out while it
// sinks to `outY`; `done` runs at the end.
Sequence FloatUp(GameObject* o, float shownY, float outY, std::function<void()> done) {
    auto* group = o->GetComponent<CanvasGroup>();
    auto* rt = o->GetComponent<RectTransform>();
    Sequence s = Sequence::Create();
    if (!group || !rt) return s;
    // The way in runs from 0 to 0.3 s, the hold to 1.3 s and the way out to 1.6 s. The 1.3 given
    // to Insert is an absolute time, so it has to follow when the first fade or the hold changes
    // length.
    s.Append(DOFade(group, 1.0f, 0.3f))
        .Join(DOAnchorPosY(rt, shownY, 0.3f).SetEase(Ease::OutCubic))
        .AppendInterval(1.0f)
        .Append(DOFade(group, 0.0f, 0.3f))
        .Insert(1.3f, DOAnchorPosY(rt, outY, 0.3f).SetEase(Ease::InCubic));
    // Dies with the object: a scene that goes meanwhile takes the tip and its tween with it.
    s.SetTarget(o);
    s.OnComplete(std::move(done));
    return s;
}
}  // namespace

void GameMessage::OnEnable() {
    auto* bus = EventsManage::GetInstance();
    bus->AttachEvent(EventsKey::GameMoneyTips,
                     EventsManage::CommonEvent::Bind<&GameMessage::MoneyTips>(this));
    bus->AttachEvent(EventsKey::RefreshBattlePassReward,
                     EventsManage::CommonEvent::Bind<&GameMessage::RewardTips>(this));
    bus->AttachEvent(EventsKey::GameMessgae, EventsManage::CommonEvent::Bind<&GameMessage::Message>(this));
}

void GameMessage::OnDisable() {
    auto* bus = EventsManage::GetInstance();
    bus->DetachEvent(EventsKey::GameMoneyTips,
                     EventsManage::CommonEvent::Bind<&GameMessage::MoneyTips>(this));
    bus->DetachEvent(EventsKey::RefreshBattlePassReward,
                     EventsManage::CommonEvent::Bind<&GameMessage::RewardTips>(this));
    bus->DetachEvent(EventsKey::GameMessgae, EventsManage::CommonEvent::Bind<&GameMessage::Message>(this));
}

void GameMessage::MoneyTips(const EventData& data) {
    if (moneyObject) moneyObject->SetActive(true);
    const std::vector<std::string> parts = Util::Split(EventsManage::Text(data));
    std::vector<int32_t> amounts;
    const Form* form = ParseCode(Forms(), parts, amounts);
    // A copy of the shared pointer, so this profile lives on through the events raised below even
    // if a listener replaces the current one.
    std::shared_ptr<Player> player = GlobalVariable::currentPlayer;
    if (form && player) {
        bool coin = false, jewel = false, exp = false;
        for (size_t i = 0; i < form->changes.size(); ++i) {
            const Change& c = form->changes[i];
            (c.balance == Balance::Coins ? coin : c.balance == Balance::Jewel ? jewel : exp) = true;
            SetChildText(moneyObject, std::string(ChildOf(c.balance)) + "/Text",
                         (c.add ? "+" : "-") + std::to_string(amounts[i]));
        }
        // All balances change before the first refresh, so a listener told about the coins of
        // "CAJD" already reads the new gems as well.
        Apply(*player, *form, amounts);
        ShowOnly(coin, jewel, exp);
        // Refreshes in the order of the code; the level check comes just before the "Exp" one.
        for (const Change& c : form->changes) {
            if (c.balance == Balance::Exp) LevelCheck();
            Refresh(c.balance);
        }
    }
    if (SoundManage::Instance) SoundManage::Instance->CoinsChange();
    if (player) GameDataManger::SetPlayerInfo();
    Animate();
}

void GameMessage::RewardTips(const EventData& data) {
    if (!rewardObject) return;
    rewardObject->SetActive(true);
    if (GameObject* boom = Child(rewardObject, "Boom"))
        for (ParticleSystem* ps : boom->GetComponentsInChildren<ParticleSystem>()) ps->Play();
    if (SoundManage::Instance) SoundManage::Instance->BattleReward();
    const std::vector<std::string> parts = Util::Split(EventsManage::Text(data));
    std::vector<int32_t> amounts;
    const auto& player = GlobalVariable::currentPlayer;
    if (const Form* form = ParseCode(RewardForms(), parts, amounts); form && player) {
        bool coin = false, jewel = false;
        for (size_t i = 0; i < form->changes.size(); ++i) {
            // RewardForms holds only coins and gems, so whatever is not coins counts as gems; a
            // form with another balance would need its own case here.
            const bool isCoin = form->changes[i].balance == Balance::Coins;
            (isCoin ? coin : jewel) = true;
            SetChildText(rewardObject, isCoin ? "Bg/RewardCoins/Text" : "Bg/RewardGems/Text",
                         "+" + std::to_string(amounts[i]));
        }
        // The model is switched off too, as an earlier item reward may have left it showing.
        const std::pair<const char*, bool> shown[] = {
            {"Bg/RewardCoins", coin}, {"Bg/RewardGems", jewel}, {"Bg/RewardModel", false}};
        for (auto [path, on] : shown)
            if (GameObject* o = Child(rewardObject, path)) o->SetActive(on);
        Apply(*player, *form, amounts);
        for (const Change& c : form->changes) Refresh(c.balance);
        GameDataManger::SetPlayerInfo();
        return;
    }
    // Not a money code: "BALL|4" shows the ball at index 4, counted from 0. The item is only
    // displayed here; nothing is added to the profile.
    int32_t index = 0;
    if (parts.size() > 1 && (parts[0] == "BALL" || parts[0] == "PIN" || parts[0] == "LANE") &&
        ParseInt(parts[1], index))
        ShowItemReward(parts[0], index);
}

void GameMessage::ShowItemReward(const std::string& kind, int32_t index) {
    std::string name, icon, effect;
    // A negative index turns into a huge number here, so each branch tests the sign of the index
    // before it compares this value.
    const size_t at = static_cast<size_t>(index);
    if (kind == "BALL" && index >= 0 && at < ProductConfig::balls.size()) {
        name = ProductConfig::balls[at].ballName;
        icon = ProductConfig::balls[at].ballIcon;
        effect = ProductConfig::balls[at].effectName;
    } else if (kind == "PIN" && index >= 0 && at < ProductConfig::pins.size()) {
        name = ProductConfig::pins[at].pinName;
        icon = ProductConfig::pins[at].pinIcon;
    } else if (kind == "LANE" && index >= 0 && at < ProductConfig::lanes.size()) {
        name = ProductConfig::lanes[at].laneName;
        icon = ProductConfig::lanes[at].laneIcon;
    } else {
        Debug::LogWarning("RewardTips: no " + kind + " " + std::to_string(index) + " in the catalogue");
        return;
    }
    for (const char* path : {"Bg/RewardCoins", "Bg/RewardGems"})
        if (GameObject* o = Child(rewardObject, path)) o->SetActive(false);
    GameObject* model = Child(rewardObject, "Bg/RewardModel");
    if (!model) return;
    model->SetActive(true);
    // Effects are instantiated under the icon, so the last one has to go or it would stay there
    // along with the next item.
    if (effectObject) {
        GameObject::Destroy(effectObject);
        effectObject = nullptr;
    }
    SetChildText(model, "Text", name);
    GameObject* iconObject = Child(model, "Icon");
    if (!iconObject) return;
    auto* picture = iconObject->GetComponent<Image>();
    // A ball with an effect shows the effect in place of its picture. The picture is disabled for
    // it and has to be enabled again below for the next item without one.
    if (!effect.empty()) {
        if (picture) picture->SetEnabled(false);
        effectObject = Prefabs::Instantiate("Ball2DEffect/" + effect, iconObject->transform());
        return;
    }
    if (picture) {
        picture->SetEnabled(true);
        if (auto sprite = Resources::Load<Sprite>(icon)) picture->SetSprite(*sprite);
        picture->SetNativeSize();
    }
}

void GameMessage::Message(const EventData& data) {
    if (!messageObject) return;
    messageObject->SetActive(true);
    SetChildText(messageObject, "Content", EventsManage::Text(data));
    // Stops a showing still under way, whose end would hide the box in the middle of the new
    // message.
    message_.Kill();
    GameObject* box = messageObject;
    // The callback holds the object rather than this component, and puts the box back at -350,
    // from where the next message moves to -250 and leaves towards -200.
    message_ = FloatUp(box, -250.0f, -200.0f, [box] {
        box->SetActive(false);
        if (auto* rt = box->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0.0f, kMessageRestY});
    });
}

// Needs a current player, which MoneyTips has checked. Experience equal to the threshold is
// enough, and the level-up does not use it up, so the next threshold is compared with the same
// running total. Level and threshold are both set before the "Exp" refresh, so its listeners read
// matching values.
void GameMessage::LevelCheck() {
    Player& p = *GlobalVariable::currentPlayer;
    if (p.playerExp < GlobalVariable::currentLevelUpExp) return;
    p.playerLv = Utils::SaturatedAdd(p.playerLv, 1);
    // The tip fades out from 1.3 to 1.6 s, so with a delay of 1.5 s the dialog opens as the tip
    // goes.
    Invoke(
        "LevelUp", [this] { LevelUp(); }, kLevelUpDelay);
    GlobalVariable::currentLevelUpExp = Utils::GetNextLevelExp(p.playerLv);
}

void GameMessage::LevelUp() {
    EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowDialog, std::string("levelUp"));
}

void GameMessage::ShowOnly(bool coin, bool jewel, bool exp) {
    if (!moneyObject) return;
    const std::pair<const char*, bool> shown[] = {{"Coin", coin}, {"Jewel", jewel}, {"Exp", exp}};
    for (auto [child, on] : shown)
        if (Transform* t = moneyObject->transform()->FindChild(child)) t->gameObject()->SetActive(on);
}

void GameMessage::SetChildText(GameObject* root, const std::string& path, const std::string& text) {
    if (GameObject* o = Child(root, path))
        if (auto* label = o->GetComponent<Text>()) label->SetText(text);
}

void GameMessage::Animate() {
    if (!moneyObject) return;
    tip_.Kill();
    GameObject* tip = moneyObject;
    tip_ = FloatUp(tip, -150.0f, -100.0f, [tip] {
        for (const char* child : {"Jewel", "Coin"})
            if (Transform* t = tip->transform()->FindChild(child)) t->gameObject()->SetActive(true);
        tip->SetActive(false);
        if (auto* rt = tip->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0.0f, kRestY});
    });
}
