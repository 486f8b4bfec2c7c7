#include "lobby/GameMessage.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "core/Util.h"
#include "engine/platform/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "lobby/Utils.h"
#include "save/GameDataManger.h"

namespace {
enum class Balance { Coins, Jewel, Exp };

// One balance change of a code: which balance, and whether its amount is added or taken.
struct Change {
    Balance balance;
    bool add;
};

struct Form {
    const char* code;
    std::vector<Change> changes;
};

const std::vector<Form>& Forms() {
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

// Balances stop at the ends of their 32-bit range instead of wrapping round to the other sign.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool ParseInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}
}  // namespace

void GameMessage::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(EventsKey::GameMoneyTips,
                                             EventsManage::CommonEvent::Bind<&GameMessage::MoneyTips>(this));
}

void GameMessage::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(EventsKey::GameMoneyTips,
                                             EventsManage::CommonEvent::Bind<&GameMessage::MoneyTips>(this));
}

void GameMessage::MoneyTips(const EventData& data) {
    if (moneyObject) moneyObject->SetActive(true);
    const std::vector<std::string> parts = Util::Split(EventsManage::Text(data));
    const Form* form = nullptr;
    for (const Form& f : Forms())
        if (parts[0] == f.code) form = &f;

    std::vector<int32_t> amounts;
    if (form) {
        for (size_t i = 0; i < form->changes.size(); ++i) {
            int32_t n = 0;
            if (i + 1 >= parts.size() || !ParseInt(parts[i + 1], n)) {
                Debug::LogWarning("MoneyTips: the amounts of " + EventsManage::Text(data) +
                                  " are not numbers");
                form = nullptr;
                break;
            }
            amounts.push_back(n);
        }
    }
    std::shared_ptr<Player> player = GlobalVariable::currentPlayer;
    if (form && player) {
        bool coin = false, jewel = false, exp = false;
        for (size_t i = 0; i < form->changes.size(); ++i) {
            const Change& c = form->changes[i];
            (c.balance == Balance::Coins ? coin : c.balance == Balance::Jewel ? jewel : exp) = true;
            SetChildText(ChildOf(c.balance), (c.add ? "+" : "-") + std::to_string(amounts[i]));
            int32_t& balance = FieldOf(*player, c.balance);
            balance = Saturated(int64_t{balance} + (c.add ? int64_t{amounts[i]} : -int64_t{amounts[i]}));
        }
        ShowOnly(coin, jewel, exp);
        // Refreshes in the order of the code; the level check comes just before the "Exp" one.
        for (const Change& c : form->changes) {
            if (c.balance == Balance::Exp) LevelCheck();
            EventsManage::GetInstance()->TriigerEvent(EventsKey::RefreshPlayerInfo,
                                                      std::string(ChildOf(c.balance)));
        }
    }
    if (SoundManage::Instance) SoundManage::Instance->CoinsChange();
    if (player) GameDataManger::SetPlayerInfo();
    Animate();
}

void GameMessage::LevelCheck() {
    Player& p = *GlobalVariable::currentPlayer;
    if (p.playerExp < GlobalVariable::currentLevelUpExp || p.playerLv == std::numeric_limits<int32_t>::max())
        return;
    ++p.playerLv;
    Invoke(
        "LevelUp", [this] { LevelUp(); }, 1.5f);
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

void GameMessage::SetChildText(const std::string& child, const std::string& text) {
    if (!moneyObject) return;
    if (Transform* t = moneyObject->transform()->Find(child + "/Text"))
        if (auto* label = t->gameObject()->GetComponent<Text>()) label->text = text;
}

void GameMessage::Animate() {
    if (!moneyObject) return;
    auto* group = moneyObject->GetComponent<CanvasGroup>();
    auto* rt = moneyObject->GetComponent<RectTransform>();
    if (!group || !rt) return;
    tip_.Kill();
    GameObject* tip = moneyObject;
    tip_ = Sequence::Create();
    tip_.Append(DOFade(group, 1.0f, 0.3f))
        .Join(DOAnchorPosY(rt, -150.0f, 0.3f).SetEase(Ease::OutCubic))
        .AppendInterval(1.0f)
        .Append(DOFade(group, 0.0f, 0.3f))
        .Insert(1.3f, DOAnchorPosY(rt, -100.0f, 0.3f).SetEase(Ease::InCubic));
    tip_.OnComplete([tip, rt] {
        for (const char* child : {"Jewel", "Coin"})
            if (Transform* t = tip->transform()->FindChild(child)) t->gameObject()->SetActive(true);
        tip->SetActive(false);
        rt->anchoredPosition = {0.0f, kRestY};
    });
}
