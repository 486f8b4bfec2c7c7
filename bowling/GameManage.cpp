#include "bowling/GameManage.h"

#include <algorithm>

#include "bowling/BallController.h"
#include "bowling/Bowl.h"
#include "bowling/CameraAnimation.h"
#include "bowling/GameHelp.h"
#include "bowling/ScoreItem.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/flow/ObjectPool.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "host/FunctionInterface.h"
#include "lobby/Utils.h"
#include "save/ProductConfig.h"
#include "startup/Loading.h"

namespace {
// Lanes whose scenery has no use for the lane shadow.
constexpr int kLanesWithoutShadow[] = {9, 12, 18, 19};

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

int LaneInUse() {
    if (GlobalVariable::trialInfo.laneTrial != 0) return GlobalVariable::trialInfo.laneTrial;
    return GlobalVariable::currentPlayer ? GlobalVariable::currentPlayer->playerLaneIndex : 0;
}

int BallInUse() {
    if (GlobalVariable::trialInfo.ballTrial != 0) return GlobalVariable::trialInfo.ballTrial;
    return GlobalVariable::currentPlayer ? GlobalVariable::currentPlayer->playerBallIndex : 0;
}
}  // namespace

void GameManage::Awake() {
    Instance = this;
    Bowl::tempScore = &tempScore;
}

void GameManage::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Bowl::tempScore == &tempScore) Bowl::tempScore = nullptr;
}

void GameManage::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(EventsKey::BowlOutArea,
                                             EventsManage::CommonEvent::Bind<&GameManage::BowlOutArea>(this));
}

void GameManage::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(EventsKey::BowlOutArea,
                                             EventsManage::CommonEvent::Bind<&GameManage::BowlOutArea>(this));
}

void GameManage::Start() {
    tempNumBowl = 1;
    if (SoundManage::Instance) SoundManage::Instance->PlayGameBGM();
    GlobalVariable::gamePool = ObjectPool::Find("GamePool");
    GlobalVariable::isGameOver = false;

    if (!scenes.empty())
        gameScene = Prefabs::Instantiate(
            scenes[static_cast<size_t>(Random::Range(0, static_cast<int>(scenes.size())))]);
    const int lane = LaneInUse();
    if (std::find(std::begin(kLanesWithoutShadow), std::end(kLanesWithoutShadow), lane) !=
        std::end(kLanesWithoutShadow))
        if (GameObject* shadow = GameObject::FindWithTag("LaneShadow")) shadow->SetActive(false);

    for (ScoreItem* item : scoreItems) {
        if (!item) continue;
        item->Init();
        item->ShowScore();
    }
    CreateBottle();

    if (const auto& player = GlobalVariable::currentPlayer) {
        if (playerName) playerName->text = player->playerName;
        if (playerIcon && player->playerIcon) playerIcon->sprite = UI::WholeSprite(player->playerIcon.get());
    }
    if (gameStartAnimation) gameStartAnimation->Play();
    FunctionInterface::ShowBanner();
}

void GameManage::GameStart() {
    CreateBowl();
    Raise(EventsKey::ShowTips, std::string("letGo"));
    if (GameHelp::instance) GameHelp::instance->PlayHelpArmature();
    if (ScoreItem* item = scoreItems[static_cast<size_t>(round)]) item->ShowBlock(true);
}

void GameManage::CreateBottle() {
    if (!GlobalVariable::gamePool) return;
    Transform* rack = GlobalVariable::gamePool->Spawn("Bottle");
    if (!rack) return;
    if (gameScene) rack->SetParent(gameScene->transform(), false);
    rack->localPosition = kRackInVenue;
    rack->SetLocalEulerAngles({0, 0, 0});
    bottleObject = rack;
}

void GameManage::ClearAllBottle() {
    Raise(EventsKey::BottleRestAll);
    if (!bottleObject) return;
    // Out of play at once; the object itself goes at the end of the frame.
    bottleObject->gameObject()->SetActive(false);
    GameObject::Destroy(bottleObject->gameObject());
    bottleObject = nullptr;
}

void GameManage::CreateBowl() {
    if (!GlobalVariable::gamePool) return;
    Transform* ball = GlobalVariable::gamePool->Spawn("Bowl");
    if (!ball) return;
    ball->SetPosition(kBallStart);
    ball->SetRotation(Quaternion::identity());
    ballController = ball->gameObject()->GetComponent<BallController>();

    const int index = BallInUse();
    if (index >= 0 && index < static_cast<int>(ProductConfig::balls.size())) {
        const std::string& effect = ProductConfig::balls[static_cast<size_t>(index)].effectName;
        if (!effect.empty()) {
            if (ballEffect) GameObject::Destroy(ballEffect);
            ballEffect = Prefabs::Instantiate("Ball3DEffect/" + effect, ball);
        }
    }
    if (ballController) ballController->InitBowl();
}

void GameManage::BowlOutArea(const EventData&) {
    if (GlobalVariable::isGameOver) return;
    Invoke(
        "ShowScore", [this] { ShowScore(); }, kScoreDelay);
}

void GameManage::ShowScore() {
    CreateBowl();
    SetScore(tempScore);
    tempScore = 0;
    Raise(EventsKey::BottleClear);
    Raise(EventsKey::BottleReset);
}

void GameManage::SetScore(int score) {
    const ScoreCore::Outcome o = card_.SetScore(score);
    if (!o.tip.empty()) Raise(EventsKey::ShowTips, o.tip);
    if (o.applause && SoundManage::Instance) SoundManage::Instance->ClapHand();
    if (o.next == ScoreCore::NextThrow::NewRack) {
        ClearAllBottle();
        CreateBottle();
    }
    round = std::min(card_.round(), ScoreCore::LastFrame);
    tempNumBowl = card_.tempNumBowl();
    if (o.finished) {
        GlobalVariable::isGameOver = true;
        Debug::Log("游戏结束");
        Time::timeScale = 0;
        if (result) result->SetActive(true);
        GlobalVariable::personalIsCompleted = true;
        if (SoundManage::Instance) {
            SoundManage::Instance->StopBGM();
            SoundManage::Instance->ResultWin();
        }
        Debug::Log(tempNumBowl == 2 ? "1111" : "2222");
    }
    ResetCamera();

    ShowCard();
    if (result && result->activeSelf()) {
        ShowResultTotal();
        if (GlobalVariable::adStatus) Utils::ShowAd();
    }
    if (round > 0)
        if (ScoreItem* prev = scoreItems[static_cast<size_t>(round - 1)]) prev->ShowBlock(false);
    if (ScoreItem* item = scoreItems[static_cast<size_t>(round)]) item->ShowBlock(true);
}

void GameManage::ShowCard() {
    for (ScoreItem* item : scoreItems) {
        if (!item) continue;
        item->ShowScore();
        item->UpdateScore();
    }
    allScore = card_.allScore();
    if (totalScore) totalScore->text = card_.TotalText();
}

void GameManage::ShowResultTotal() {
    if (Transform* value = result->transform()->Find("Score/Value"))
        if (auto* text = value->gameObject()->GetComponent<Text>()) text->text = std::to_string(allScore);
}

void GameManage::ResetCamera() {
    Camera* cam = Camera::main();
    if (!cam) return;
    cam->transform->SetPosition(GlobalVariable::cameraDefaultPostion);
    cam->transform->SetEulerAngles(GlobalVariable::cameraDefaultRotation);
}

void GameManage::GamePause() {
    Time::timeScale = 0;
    if (GlobalVariable::adStatus && FunctionInterface::GetNativeAdStatus()) {
        FunctionInterface::ShowNativeAd();
        if (pauseForAd) pauseForAd->SetActive(true);
    } else if (pause) {
        pause->SetActive(true);
    }
    FunctionInterface::ShowInterstitialForPause();
}

void GameManage::GameResume() {
    if (pause) pause->SetActive(false);
    if (pauseForAd) pauseForAd->SetActive(false);
    if (Time::timeScale != 1.0f) Time::timeScale = 1.0f;
    FunctionInterface::HideNativeAd();
}

void GameManage::Menu() {
    ReturnLobby();
    if (Time::timeScale != 1.0f) Time::timeScale = 1.0f;
}

void GameManage::ReturnLobby() {
    FunctionInterface::HideNativeAd();
    GlobalVariable::trialInfo = Trial(0, 0, 0);
    // The game is left as it stands: a wait still running must not score a throw (and so
    // complete the game) while the lobby loads.
    SetEnabled(false);
    if (!loading) return;
    loading->scene = 0;
    loading->gameObject->SetActive(true);
}

bool GameManage::PausePanelShown() const {
    return (pause && pause->activeSelf()) || (pauseForAd && pauseForAd->activeSelf());
}

void GameManage::Update() {
    if ((Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::F12)) && !PausePanelShown())
        GamePause();
}
