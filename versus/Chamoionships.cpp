/*
 * Runs the championship screen through one of four openings, chosen by championshipsLevel: below 2
 * it matches a new field, 2 and 3 show the results so far and announce the next game, and above 3
 * it celebrates the win. Matching and Pairing draw the bracket from championshipsPlayerList and
 * end in Announce, which publishes the battle in vsBattle and opens the loading screen. Celebrate
 * ends in FlyCoin, which pays the prize. The level and the field live in GlobalVariable, so the
 * screen can close for a game and resume at the next stage.
 */
#include "versus/Chamoionships.h"

#include <algorithm>

#include "core/Battle.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/flow/Random.h"
#include "engine/flow/Tween.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "startup/Loading.h"
#include "versus/Bracket.h"
#include "versus/ChamoionshipsInfo.h"
#include "versus/Opponents.h"

namespace {
// The service failing this many times in a row: the field is made up, so the bracket completes.
constexpr int kSearchAttempts = 3;

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

template <class T>
T* Child(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The prize of the field it was won in is paid once, however often the celebration shows.
std::weak_ptr<Player> g_paidField;
}  // namespace

void Chamoionships::OnEnable() {
    if (SoundManage::Instance) SoundManage::Instance->PlayChampionsBGM();
    const int level = GlobalVariable::championshipsLevel;
    if (level < 2) {
        GlobalVariable::championshipsPlayerList.clear();
        ClearSlots();
        SetShown(searchPlayer, true);
        StartCoroutine(Matching());
    } else if (level == 2) {
        FillBracket(1, 0);
        StartCoroutine(Pairing(2));
    } else if (level == 3) {
        FillBracket(2, 1);
        StartCoroutine(Pairing(3));
    } else {
        FillBracket(3, 3);
        StartCoroutine(Celebrate());
    }
}

// Stops a coin flight under way, so FlyCoin may not reach its payment. The level stays as it was,
// and opening the screen again restarts the celebration from the beginning.
void Chamoionships::OnDisable() {
    CancelInvoke();
}

void Chamoionships::SetStatus(const std::string& text) {
    if (searchMaching) searchMaching->SetText(text);
}

std::string Chamoionships::Status() const {
    return searchMaching && searchPlayer && searchPlayer->activeInHierarchy() ? searchMaching->text() : "";
}

// Ends the running coroutines first, so two matchings can't both build a field and start a game.
void Chamoionships::MachingPlayers() {
    StopAllCoroutines();
    StartCoroutine(Matching());
}

// A null player empties the slot: no name, and the noIcon sprite. An entrant without a picture
// gets defaultIcon instead.
void Chamoionships::FillSlot(GameObject* slot, const Player* p, bool lost) {
    if (!slot) return;
    if (auto* name = Child<Text>(slot, "Name/Text"))
        name->SetText(p ? Opponents::ShortName(p->playerName, kSlotName) : "");
    if (auto* icon = Child<Image>(slot, "Icon"))
        icon->SetSprite(!p ? noIcon : p->playerIcon ? UI::WholeSprite(p->playerIcon.get()) : defaultIcon);
    if (Transform* lose = slot->transform()->Find("Lose")) lose->gameObject()->SetActive(lost);
}

void Chamoionships::FillBracket(int stages, int loseUpTo) {
    const auto& field = GlobalVariable::championshipsPlayerList;
    for (size_t i = 0; i < field.size() && i < level1Player.size(); ++i) {
        const Player* p = field[i].get();
        const int level = p ? p->playerChampionshipLevel : 0;
        // An entrant appears in the slots of the stages it has reached, and integer division of
        // its position picks the slot. With stages 2 and loseUpTo 1, entrant 5 at level 2 fills
        // level1Player[5] and level2Player[2], unmarked; entrant 4 at level 1 fills
        // level1Player[4], marked "Lose".
        for (int s = 1; s <= stages && level >= s; ++s) {
            GameObject* slot = s == 1 ? level1Player[i] : s == 2 ? level2Player[i / 2] : level3Player[i / 4];
            FillSlot(slot, p, level == s && s <= loseUpTo);
        }
    }
}

void Chamoionships::ClearSlots() {
    for (GameObject* s : level1Player) FillSlot(s, nullptr, false);
    for (GameObject* s : level2Player) FillSlot(s, nullptr, false);
    for (GameObject* s : level3Player) FillSlot(s, nullptr, false);
}

Routine Chamoionships::Matching() {
    for (int attempt = 1;; ++attempt) {
        SetStatus("Matching players...");
        co_await Wait(1.0f);
        co_await ProfileWebService::SearchEntrants(Random::Range(4, 8), search_);
        // The third failure in a row leaves the loop too, and Build then gets an empty list. A
        // failure before that costs a further 2 s wait.
        if (search_.ok || attempt >= kSearchAttempts) break;
        SetStatus("Matching Failed...");
        co_await Wait(2.0f);
    }
    SetStatus("Matching success");
    co_await Wait(2.0f);
    SetStatus("Assign players...");
    Bracket::Build(search_.ok ? search_.entrants : std::vector<std::optional<ServicePlayer>>{});
    FillBracket(1, 0);
    co_await Wait(1.0f);
    SetShown(searchPlayer, false);
    const int me = GlobalVariable::chamoionshipMyPlayerIndex;
    // Build must have run: it sets the position that picks the slot and the field that Opponent
    // draws from.
    co_await Announce(level1Player[static_cast<size_t>(me)], Bracket::Opponent());
}

Routine Chamoionships::Pairing(int stage) {
    SetShown(searchPlayer, true);
    SetStatus("Waiting for the result...");
    co_await Wait(static_cast<float>(Random::Range(3, 8)));
    FillBracket(stage, stage - 1);
    SetShown(searchPlayer, false);
    const int me = GlobalVariable::chamoionshipMyPlayerIndex;
    GameObject* slot =
        stage == 2 ? level2Player[static_cast<size_t>(me / 2)] : level3Player[static_cast<size_t>(me / 4)];
    co_await Announce(slot, Bracket::Opponent());
}

Routine Chamoionships::Announce(GameObject* slot, std::shared_ptr<Player> opponent) {
    auto battle = std::make_shared<Battle>();
    battle->player1 = GlobalVariable::currentPlayer;
    // Without an opponent a blank player takes the place, so the code below can use player2
    // unchecked.
    battle->player2 = opponent ? opponent : std::make_shared<Player>();
    if (battle->player2->playerName.empty()) battle->player2->playerName = "Player";
    GlobalVariable::vsBattle = battle;
    if (auto* block = Child<Image>(slot, "Block")) {
        block->gameObject->SetActive(true);
        // Eight passes of 0.3 s make the slot blink for 2.4 s. The lambda holds the battle, so the
        // players behind the raw pointers it hands on are still there even if vsBattle has
        // changed.
        DOFade(block, 0.4f, 0.3f)
            .SetEase(Ease::Linear)
            .SetLoops(8, LoopType::Yoyo)
            .OnComplete([this, battle] {
                if (info) info->ShowPlayer(battle->player1.get(), battle->player2.get());
            });
    } else if (info) {
        info->ShowPlayer(battle->player1.get(), battle->player2.get());
    }
    // Counts from the start of the blink, so after it the announcement has about 1.6 s before
    // battleInfo is hidden.
    co_await Wait(4.0f);
    SetShown(battleInfo, false);
    SetShown(searchPlayer, true);
    SetStatus("Entering the game...");
    co_await Wait(3.0f);
    GlobalVariable::VSPlayerIndex = 1;
    GlobalVariable::VSPlayeBattleIndex = 1;
    if (loading) {
        loading->scene = 3;
        loading->gameObject->SetActive(true);
    }
}

Routine Chamoionships::Celebrate() {
    SetShown(championshipResult, true);
    co_await Wait(2.0f);
    if (Transform* g = championshipResult ? championshipResult->transform()->Find("Gold") : nullptr) {
        g->SetLocalScale(Vector3::zero());
        DOScale(g, 1.0f, 0.3f).SetEase(Ease::OutBounce);
    }
    co_await Wait(0.3f);
    if (Transform* p =
            championshipResult ? championshipResult->transform()->Find("CoinsParticleCenter") : nullptr)
        p->gameObject()->SetActive(true);
    co_await Wait(1.0f);
    animTimes = 0;
    InvokeRepeating(
        "FlyCoin", [this] { FlyCoin(); }, 1.0f, 0.1f);
}

void Chamoionships::FlyCoin() {
    GameObject* coin = gold ? Prefabs::Instantiate(coins, gold) : nullptr;
    if (coin) {
        coin->transform()->SetLocalPosition({0, 60, 0});
        DOLocalMove(coin->transform(), {115, 560, 0}, 0.2f).OnComplete([coin] {
            if (SoundManage::Instance) SoundManage::Instance->SmallCoins();
            GameObject::Destroy(coin);
        });
    }
    // Runs are counted even when no coin could be made, so the payment doesn't depend on the
    // coin's template. The first nine return here; the tenth stops the repeat, shows "Back" and
    // pays.
    if (++animTimes < kCoinFlights) return;
    CancelInvoke("FlyCoin");
    if (Transform* back = championshipResult ? championshipResult->transform()->Find("Back") : nullptr)
        back->gameObject()->SetActive(true);
    const auto& field = GlobalVariable::championshipsPlayerList;
    // The first entrant identifies the field, since the list itself is one reused global.
    const auto key = field.empty() ? nullptr : field.front();
    if (key && g_paidField.lock() == key) return;
    g_paidField = key;
    Raise(EventsKey::GameMoneyTips, "CA|" + std::to_string(kPrize));
}

void Chamoionships::GoldBgReset(GameObject* obj) {
    if (obj) obj->transform()->SetLocalScale(Vector3::zero());
    // Back at level 1, the next opening matches a new field instead of celebrating again.
    GlobalVariable::championshipsLevel = 1;
    if (SoundManage::Instance) SoundManage::Instance->PlayLobbyBGM();
    GlobalVariable::championshipsPlayerList.clear();
    ClearSlots();
}

void Chamoionships::StopMatching() {
    if (SoundManage::Instance) SoundManage::Instance->BtnClick();
    Raise(EventsKey::ShowDialog, std::string("ExitMatching"));
}

void Chamoionships::ExitMaching() {
    if (SoundManage::Instance) SoundManage::Instance->PlayLobbyBGM();
    Bracket::Reset();
    // A matching or pairing left running would still build a field or open the loading screen
    // after the exit.
    StopAllCoroutines();
    SetShown(searchPlayer, false);
    SetShown(lobby, true);
    gameObject->SetActive(false);
}
