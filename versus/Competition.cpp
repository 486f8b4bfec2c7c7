/*
 * Lets the player pick a venue, charges its entry fee, finds an opponent and starts the versus
 * game. A tap goes through SceneChoose to TrialMaching, which charges and, after a delay, runs
 * JoinGame; MachPlayer then moves a marker until the search ends in Matched, StopMatch reveals the
 * prize, and StartGame opens the loading screen. Timers, tweens and coroutines link these steps,
 * so leaving has to cancel them. index is the centred venue while browsing, isReady locks the
 * choice once the fee is charged, and lanSceneIndex and vsBattle carry the venue and the battle
 * onward.
 */
#include "versus/Competition.h"

#include <algorithm>

#include "core/Battle.h"
#include "core/DragonAnimManage.h"
#include "core/GlobalVariable.h"
#include "core/HttpManage.h"
#include "core/SoundManage.h"
#include "engine/flow/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "host/FunctionInterface.h"
#include "lobby/UUICenterOnChild.h"
#include "save/ProductConfig.h"
#include "startup/Loading.h"
#include "versus/Opponents.h"
#include "versus/SceneItem.h"

namespace {
void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

SoundManage* Sound() {
    return SoundManage::Instance;
}

// Null for an index outside the catalogue; callers treat that as a venue that can't be entered, or
// as a prize of 0.
const ProductConfig::SceneProperty* Venue(int i) {
    if (i < 0 || i >= static_cast<int>(ProductConfig::scenes.size())) return nullptr;
    return &ProductConfig::scenes[static_cast<size_t>(i)];
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

Transform* Find(GameObject* root, const std::string& path) {
    return root ? root->transform()->Find(path) : nullptr;
}

// A player panel: picture, name and "Lv:" with the level.
void ShowPlayer(GameObject* panel, const Player& p) {
    if (Transform* icon = Find(panel, "Icon/IconRound/HeadIcon"))
        if (auto* img = icon->gameObject()->GetComponent<Image>(); img && p.playerIcon)
            img->SetSprite(UI::WholeSprite(p.playerIcon.get()));
    if (Transform* name = Find(panel, "Name"))
        if (auto* t = name->gameObject()->GetComponent<Text>()) t->SetText(p.playerName);
    if (Transform* level = Find(panel, "Level/Value"))
        if (auto* t = level->gameObject()->GetComponent<Text>())
            t->SetText("Lv:" + std::to_string(p.playerLv));
}

bool LoggedIn() {
    return GlobalVariable::currentPlayer && GlobalVariable::currentPlayer->playerFacebookStatus != 0;
}
}  // namespace

void Competition::Start() {
    SetArrows();
    // Applies a login that is already in place, for which no event may come.
    RefreshFBStatus({});
}

void Competition::OnEnable() {
    isReady = false;
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::RefreshFacebookStatus,
        EventsManage::CommonEvent::Bind<&Competition::RefreshFBStatus>(this));
}

void Competition::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::RefreshFacebookStatus,
        EventsManage::CommonEvent::Bind<&Competition::RefreshFBStatus>(this));
}

void Competition::Update() {
    // A drag of the list settles on a page: the screen follows it.
    if (sceneList && !isReady && sceneList->GetCurrentPageIndex() != index)
        TouchMove(sceneList->GetCurrentPageIndex());
}

bool Competition::Matching() const {
    return vsPanel && vsPanel->activeSelf();
}

void Competition::RefreshFBStatus(const EventData&) {
    if (!LoggedIn()) return;
    SetShown(facebookLoginBtn, false);
    if (EquipmentBtn) EquipmentBtn->SetAnchoredPosition({0, -280});
}

void Competition::LoginFacebook() {
    if (LoggedIn()) {
        Raise(EventsKey::GameMessgae, std::string("You've been logged in"));
        return;
    }
    if (Sound()) Sound()->BtnClick();
    FunctionInterface::LoginFacebook();
}

void Competition::SetArrows() {
    // The arrows are hidden by zero scale and stay active. At index 0 the left one goes, at
    // kVenues - 1 the right one.
    if (leftButton) leftButton->transform()->SetLocalScale(Vector3::one() * (index > 0 ? 1.0f : 0.0f));
    if (rightButton)
        rightButton->transform()->SetLocalScale(Vector3::one() * (index < kVenues - 1 ? 1.0f : 0.0f));
    for (SceneItem* item : items)
        if (item) item->SetCentred(item->index == index);
}

void Competition::MoveScene(bool isLeft) {
    if (isLeft && index > 0) --index;
    if (!isLeft && index < kVenues - 1) ++index;
    // The list must follow index, or Update would find them different and set index back to the
    // old page.
    if (sceneList) sceneList->SetCurrentPageIndex(index);
    SetArrows();
}

void Competition::TouchMove(int page) {
    page = std::clamp(page, 0, kVenues - 1);
    if (page != index) index = page;
    SetArrows();
}

void Competition::SceneChoose(int venue) {
    if (isReady) return;
    const auto* v = Venue(venue);
    auto& me = GlobalVariable::currentPlayer;
    if (!HttpManage::GetNetworkStatus()) {
        if (Sound()) Sound()->NoMoney();
        Raise(EventsKey::GameMessgae, std::string("Please check your network"));
        return;
    }
    // An unknown venue or a missing player gets the same answer as too few coins. A balance equal
    // to the fee is enough.
    if (!v || !me || me->playerCoins < v->entryFee) {
        if (Sound()) Sound()->NoMoney();
        Raise(EventsKey::GameMessgae, std::string("Lack of coins"));
        return;
    }
    const Trial& t = GlobalVariable::trialInfo;
    // The offer comes up when all three trial flags are set and at least one trial is still 0:
    // ballTrial 1, pinTrial 1 and laneTrial 0 shows it, while 1, 1 and 1 goes straight on. Nothing
    // has been charged at this point.
    if (trialDialog && GlobalVariable::isBallTrial && GlobalVariable::isPinTrial &&
        GlobalVariable::isLaneTrial && !(t.ballTrial != 0 && t.pinTrial != 0 && t.laneTrial != 0)) {
        Raise(EventsKey::ShowDialog, std::string("Trial"));
        return;
    }
    TrialMaching();
}

void Competition::TrialMaching() {
    if (isReady) return;
    // The fee charged is the centred venue's, which may not be the card tapped: it is tested again,
    // so a balance never goes below zero.
    const auto* v = Venue(index);
    auto& me = GlobalVariable::currentPlayer;
    if (!v || !me || me->playerCoins < v->entryFee) {
        if (Sound()) Sound()->NoMoney();
        Raise(EventsKey::GameMessgae, std::string("Lack of coins"));
        return;
    }
    // Set before the charge is raised, so a second tap during the join delay returns at the top
    // and isn't charged again.
    isReady = true;
    Raise(EventsKey::GameMoneyTips, "CD|" + std::to_string(v->entryFee));
    GlobalVariable::isChampionships = false;
    // Keeps the venue that was paid for; Matched looks up its prize by this index.
    GlobalVariable::lanSceneIndex = index;
    Invoke(
        "JoinGame", [this] { JoinGame(); }, kJoinDelay);
}

void Competition::JoinGame() {
    isMatch = false;
    SetShown(scenes, false);
    SetShown(vsPanel, true);
    if (Sound()) Sound()->StopBGM();
    if (GlobalVariable::currentPlayer) ShowPlayer(player1, *GlobalVariable::currentPlayer);
    SetShown(Find(vsPanel, "Coins") ? Find(vsPanel, "Coins")->gameObject() : nullptr, false);
    SetShown(Find(vsPanel, "VS") ? Find(vsPanel, "VS")->gameObject() : nullptr, false);
    SetShown(exitMatchingBtn, true);
    if (title) DOAnchorPosY(title, -125, 0.3f).SetEase(Ease::OutQuad);
    if (leftButton) leftButton->transform()->SetLocalScale(Vector3::zero());
    if (rightButton) rightButton->transform()->SetLocalScale(Vector3::zero());
    SetShown(worldMap, true);
    if (playerTransform) playerTransform->gameObject()->SetActive(true);
    machingTime = static_cast<float>(Random::Range(1, 3));
    InvokeRepeating(
        "MachPlayer", [this] { MachPlayer(); }, 0, kMarkerEvery);
}

void Competition::MachPlayer() {
    if (Sound()) Sound()->MachingBattle();
    if (playerTransform)
        playerTransform->SetLocalPosition(
            {static_cast<float>(Random::Range(-135, 136)), static_cast<float>(Random::Range(-5, 231)), 0});
    machingTime -= kMarkerEvery;
    // The countdown keeps falling below zero while the search runs, since the marker goes on
    // jumping until Matched cancels the repeat; isMatch lets the search start just once.
    if (machingTime <= 0 && !isMatch) {
        isMatch = true;
        StartCoroutine(SerachPlayer());
    }
}

Routine Competition::SerachPlayer() {
    co_await ProfileWebService::SearchOpponent(search_);
    using Outcome = ProfileWebService::OpponentSearch::Outcome;
    // A found opponent is used as fetched. If its picture failed, the username is kept but the
    // rest of the profile is not passed on; any other outcome uses the name "Player".
    if (search_.outcome == Outcome::Found)
        Matched(Opponents::Versus(&search_.player, search_.player.username));
    else
        MachingAI(search_.outcome == Outcome::PictureFailed ? search_.player.username : "Player");
}

void Competition::MachingAI(const std::string& name) {
    Matched(Opponents::Versus(nullptr, name));
}

// opponent must not be null, as it is dereferenced for the panel. vsBattle is set before StopMatch
// is scheduled, because that step reads the prize from it.
void Competition::Matched(std::shared_ptr<Player> opponent) {
    auto battle = std::make_shared<Battle>();
    battle->player1 = GlobalVariable::currentPlayer;
    battle->player2 = opponent;
    const auto* v = Venue(GlobalVariable::lanSceneIndex);
    battle->rewardCoins = v ? v->prizeNum : 0;
    GlobalVariable::vsBattle = battle;
    ShowPlayer(player2, *opponent);
    CancelInvoke("MachPlayer");
    Invoke(
        "StopMatch", [this] { StopMatch(); }, 1.0f);
    if (Sound()) Sound()->MachingSuccess();
}

void Competition::StopMatch() {
    SetShown(worldMap, false);
    if (playerTransform) playerTransform->gameObject()->SetActive(false);
    Transform* coinsRow = Find(vsPanel, "Coins");
    if (coinsRow) coinsRow->gameObject()->SetActive(true);
    if (Transform* icon = Find(player2, "Icon")) {
        Vector3 to = icon->localPosition();
        to.x = 0;
        DOLocalMove(icon, to, 0.3f);
    }
    const int prize = GlobalVariable::vsBattle ? GlobalVariable::vsBattle->rewardCoins : 0;
    Transform* num = Find(vsPanel, "Coins/Num");
    Text* text = num ? num->gameObject()->GetComponent<Text>() : nullptr;
    // The prize text plays from 1.2 s to 3.0 s, and its end starts the game. Without the text
    // there is no tween to wait for, so StartGame runs at once.
    if (text)
        DOScramble(text, std::to_string(prize), 1.8f).SetDelay(1.2f).OnComplete([this] {
            StartCoroutine(StartGame());
        });
    else
        StartCoroutine(StartGame());
    animTimes = 0;
    InvokeRepeating(
        "FlyCoins", [this] { FlyCoins(); }, 1.0f, 0.1f);
}

void Competition::FlyCoins() {
    // The run after the last pair makes no coins and just ends the repeat.
    if (++animTimes > kCoinPairs) {
        CancelInvoke("FlyCoins");
        return;
    }
    const std::pair<Transform*, Vector3> starts[] = {{coins1, {170, 150, 0}}, {coins2, {170, -240, 0}}};
    bool first = true;
    for (auto [parent, from] : starts) {
        GameObject* coin = parent ? Prefabs::Instantiate(coins, parent) : nullptr;
        if (!coin) continue;
        coin->transform()->SetLocalPosition(from);
        // first is copied into the lambda, so one coin of the pair makes the sound; if coins1 is
        // absent, the coin from coins2 makes it.
        DOLocalMove(coin->transform(), {0, -30, 0}, 0.2f).OnComplete([coin, first] {
            if (first && Sound()) Sound()->SmallCoins();
            GameObject::Destroy(coin);
        });
        first = false;
    }
}

Routine Competition::StartGame() {
    // The reveal gets here about 4 s after Matched: 1 s to StopMatch and 3 s for the prize text.
    // The two waits of 1 s then bring the loading screen at about 6 s.
    co_await Wait(1.0f);
    SetShown(exitMatchingBtn, false);
    if (Transform* c = Find(vsPanel, "Coins")) c->gameObject()->SetActive(false);
    if (Transform* vs = Find(vsPanel, "VS")) vs->gameObject()->SetActive(true);
    if (vsAnim) {
        vsAnim->SetActive(true);
        if (auto* armature = vsAnim->GetComponent<Armature>())
            DragonAnimManage::GetInstance()->PlayAnimation(armature, "newAnimation");
    }
    co_await Wait(1.0f);
    GlobalVariable::VSPlayerIndex = 1;
    if (loading) {
        loading->scene = 3;
        loading->gameObject->SetActive(true);
    }
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "VSMode"}});
}

void Competition::StopMatching() {
    if (Sound()) Sound()->BtnClick();
    Raise(EventsKey::ShowDialog, std::string("ExitMatching"));
}

void Competition::ExitMaching() {
    if (Sound()) Sound()->PlayLobbyBGM();
    // Leaving after the opponent was found cancels the reveal and the start of the game too.
    StopAllCoroutines();
    // StopMatch, FlyCoins and a MachPlayer still repeating are timers, which stopping the
    // coroutines doesn't reach.
    CancelInvoke();
    SetShown(worldMap, false);
    SetShown(vsPanel, false);
    SetShown(scenes, true);
    if (title) DOAnchorPosY(title, -212, 0.3f).SetEase(Ease::OutQuad);
    SetArrows();
    // Unlocks the venue cards for another choice. The entry fee isn't returned here.
    isReady = false;
    isMatch = false;
}
