/*
 * Runs a game mode's loop: Start builds the venue, the cards on screen and the first rack, and a
 * BowlOutArea event then schedules ShowScore, which takes the pin count, passes it to the
 * thrower's ScoreCore and acts on the returned Outcome. cards_, thrower_ and bottleObject carry
 * the state from throw to throw, while GlobalVariable::isGameOver stops further scoring from being
 * scheduled. Derived modes fill in the hooks, and the order in which ScoreThrow and ShowScore call
 * them decides what each hook sees.
 */
#include "bowling/ThrowCycle.h"

#include <algorithm>

#include "bowling/CameraAnimation.h"
#include "bowling/EquipmentLooks.h"
#include "bowling/FrameCells.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/flow/ObjectPool.h"
#include "engine/flow/Random.h"
#include "engine/flow/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "save/ProductConfig.h"
#include "startup/Loading.h"

namespace {
void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}
}  // namespace

ThrowCycle::ThrowCycle(Rules rules) : rules_(std::move(rules)) {
    for (const ScoreCore::Rules& r : rules_.cards) cards_.emplace_back(r);
}

void ThrowCycle::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(EventsKey::BowlOutArea,
                                             EventsManage::CommonEvent::Bind<&ThrowCycle::BowlOutArea>(this));
}

void ThrowCycle::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(EventsKey::BowlOutArea,
                                             EventsManage::CommonEvent::Bind<&ThrowCycle::BowlOutArea>(this));
}

void ThrowCycle::Start() {
    if (SoundManage::Instance) SoundManage::Instance->PlayGameBGM();
    GlobalVariable::gamePool = ObjectPool::Find("GamePool");
    GlobalVariable::isGameOver = false;
    // The clamp keeps a venue index past the end on the last template: with 3 scenes, 5 becomes 2.
    // The empty test comes first because size() - 1 would wrap round on an empty list.
    if (!scenes.empty()) gameScene = Prefabs::Instantiate(scenes[std::min(ChooseVenue(), scenes.size() - 1)]);
    for (int side = 0; side < sides(); ++side)
        for (int f = 0; f < ScoreCore::FrameCount; ++f)
            if (FrameCells* cells = FrameOnScreen(side, f)) {
                cells->Init();
                cells->ShowScore();
            }
    CreateBottle();
    SetUpScreen();
    if (gameStartAnimation) gameStartAnimation->Play();
}

void ThrowCycle::PopTurnBanner(Transform* banner) {
    banner->SetLocalScale(Vector3::zero());
    DOScale(banner, 1.0f, 0.3f).SetDelay(0.5f).SetEase(Ease::InOutCirc).OnComplete([banner] {
        DOScale(banner, 0.0f, 0.3f).SetDelay(1.0f);
    });
}

size_t ThrowCycle::ChooseVenue() {
    return static_cast<size_t>(Random::Range(0, static_cast<int>(scenes.size())));
}

int ThrowCycle::BallItem() {
    return EquipmentLooks::LocalLooks().ball;
}

void ThrowCycle::CreateBottle() {
    if (!GlobalVariable::gamePool) return;
    Transform* rack = GlobalVariable::gamePool->Spawn(rules_.rackTemplate);
    if (!rack) return;
    // Parented first, so that the position and angles set next are relative to the venue.
    if (gameScene) rack->SetParent(gameScene->transform(), false);
    rack->SetLocalPosition(kRackInVenue);
    rack->SetLocalEulerAngles({0, 0, 0});
    bottleObject = rack;
}

void ThrowCycle::ClearAllBottle() {
    // Raised even when there is no rack to remove, so the pin pictures are reset either way.
    Raise(EventsKey::BottleRestAll);
    if (!bottleObject) return;
    // Out of play at once; the object itself goes at the end of the frame.
    bottleObject->gameObject()->SetActive(false);
    GameObject::Destroy(bottleObject->gameObject());
    bottleObject = nullptr;
}

void ThrowCycle::CreateBowl() {
    if (!GlobalVariable::gamePool) return;
    Transform* ball = GlobalVariable::gamePool->Spawn(rules_.ballTemplate);
    if (!ball) return;
    ball->SetPosition(kBallStart);
    ball->SetRotation(Quaternion::identity());
    // The last ball's effect goes whoever bowls now; the new ball carries its own item's.
    if (ballEffect) GameObject::Destroy(ballEffect);
    ballEffect = nullptr;
    const int index = BallItem();
    if (index >= 0 && index < static_cast<int>(ProductConfig::balls.size())) {
        const std::string& effect = ProductConfig::balls[static_cast<size_t>(index)].effectName;
        if (!effect.empty()) ballEffect = Prefabs::Instantiate("Ball3DEffect/" + effect, ball);
    }
    PrepareBall(ball->gameObject());
}

void ThrowCycle::BowlOutArea(const EventData&) {
    if (GlobalVariable::isGameOver) return;
    Invoke(
        "ShowScore", [this] { ShowScore(); }, kScoreDelay);
}

void ThrowCycle::ShowScore() {
    // With the ball first, PrepareNextThrow runs before PassTurn, so thrower() is still the bowler
    // who has just thrown. With scoring first it already reflects a passed turn, and the game-over
    // flag set by ScoreThrow can hold the ball back.
    if (rules_.nextBallBeforeScoring) PrepareNextThrow();
    ScoreThrow(TakeThrowCount());
    if (!rules_.nextBallBeforeScoring && !GlobalVariable::isGameOver) PrepareNextThrow();
    Raise(EventsKey::BottleClear);
    Raise(EventsKey::BottleReset);
}

ScoreCore::Outcome ThrowCycle::ScoreThrow(int pins) {
    // Kept because PassTurn changes thrower_, while the redraw and OnCardChanged below still
    // concern the bowler whose card took the throw.
    const int side = thrower_;
    const ScoreCore::Outcome o = card(side).SetScore(pins);
    if (!o.tip.empty()) Raise(EventsKey::ShowTips, o.tip);
    if (o.applause && SoundManage::Instance) SoundManage::Instance->ClapHand();
    if (o.next == ScoreCore::NextThrow::NewRack) {
        ClearAllBottle();
        CreateBottle();
    }
    if (o.passesTurn) PassTurn();
    ResetCamera();
    ShowCard(side);
    OnCardChanged(side);
    // The throw that finishes the last card ends the game, once.
    const auto done = [](const ScoreCore& c) { return c.finished(); };
    // With two cards, the first bowler's finish fails the all_of test and the second's passes it.
    // Testing o.finished as well keeps a later throw on a finished card from calling GameOver
    // again.
    if (o.finished && std::all_of(cards_.begin(), cards_.end(), done)) {
        GlobalVariable::isGameOver = true;
        GameOver();
    }
    return o;
}

void ThrowCycle::PassTurn() {
    // With two bowlers this goes 0, 1, 0; with one it stays at 0.
    thrower_ = (thrower_ + 1) % sides();
}

void ThrowCycle::ShowCard(int side) {
    for (int f = 0; f < ScoreCore::FrameCount; ++f)
        if (FrameCells* cells = FrameOnScreen(side, f)) {
            cells->ShowScore();
            cells->UpdateScore();
        }
    if (Text* total = TotalOnScreen(side)) total->SetText(card(side).TotalText());
}

void ThrowCycle::ResetCamera() {
    Camera* cam = Camera::main();
    if (!cam) return;
    cam->transform->SetPosition(GlobalVariable::cameraDefaultPostion);
    cam->transform->SetEulerAngles(GlobalVariable::cameraDefaultRotation);
}

void ThrowCycle::PauseGame() {
    if (rules_.pauseStopsTime) Time::timeScale = 0;
    ShowPausePanel();
}

void ThrowCycle::ResumeGame() {
    HidePausePanels();
    if (Time::timeScale != 1.0f) Time::timeScale = 1.0f;
}

void ThrowCycle::ReturnLobby(int scene) {
    OnLeaving();
    GlobalVariable::trialInfo = Trial(0, 0, 0);
    // Disabling comes before the loading check, so the cycle is switched off even when there is no
    // loading panel to show.
    SetEnabled(false);
    if (!loading) return;
    loading->scene = scene;
    loading->gameObject->SetActive(true);
}

void ThrowCycle::LeaveGame(int scene) {
    ReturnLobby(scene);
    if (Time::timeScale != 1.0f) Time::timeScale = 1.0f;
}

void ThrowCycle::Update() {
    // The panel test keeps a second key press from calling PauseGame again while a panel is up.
    if ((Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::F12)) && !PausePanelShown())
        PauseGame();
}
