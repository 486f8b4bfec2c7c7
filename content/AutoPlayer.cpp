#include "content/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "bowling/BallController.h"
#include "bowling/BottleManage.h"
#include "bowling/GameManage.h"
#include "bowling/RackPin.h"
#include "bowling/ScoreItem.h"
#include "content/Scenes.h"
#include "content/Startup.h"
#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/PlayerInfo.h"

namespace {
// A ball still waiting this long after the swipe was not released: the bot tries again.
constexpr float kReleaseTimeout = 0.5f;
// A tap on the result panel's control that has not led to the lobby after this long is repeated.
constexpr float kLeaveRetry = 5.0f;
// Where the ball stops being steered: the camera has moved to the pins.
constexpr float kSteerUntilZ = 6.5f;

std::string CellText(const Text* t) {
    return t && !t->text.empty() ? t->text : "-";
}
}  // namespace

AutoPlayer* AutoPlayer::StartGame(ScriptedInput* input, std::function<void(const std::string&)> print) {
    RegisterGameScenes();
    InitGame();
    StartOutsideLobby();
    SceneManager::LoadScene(1);
    GameObject* holder = GameObject::Create("AutoPlayer");
    GameObject::DontDestroyOnLoad(holder);
    auto* bot = holder->AddComponent<AutoPlayer>();
    bot->input = input;
    bot->print = std::move(print);
    return bot;
}

void AutoPlayer::Start() {
    const float level = Random::value();
    skill_.aimSpread = 0.015f + 0.09f * (1.0f - level);
    skill_.steerGain = 1.0f + 5.0f * level;
    skill_.steerBias = Gauss(0.12f);
    skill_.windUpChance = Random::Range(0.0f, 0.7f);
    skill_.pocket = Random::Range(0.03f, 0.08f);
}

float AutoPlayer::Gauss(float sigma) const {
    // Box-Muller over the game's generator, so the seed decides every draw.
    const float u1 = std::max(Random::value(), 1e-6f);
    const float u2 = Random::value();
    return sigma * std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

void AutoPlayer::Report(const std::string& line) const {
    if (print) print(line);
}

int AutoPlayer::StandingPins(float* middleX) const {
    *middleX = 0;
    GameManage* game = GameManage::Instance;
    auto* rack =
        game && game->bottleObject ? game->bottleObject->gameObject()->GetComponent<BottleManage>() : nullptr;
    if (!rack) return 0;
    float sum = 0;
    int n = 0;
    for (GameObject* pin : rack->bottles) {
        auto* test = pin ? pin->GetComponent<RackPin>() : nullptr;
        if (!test || test->isScore || !pin->activeInHierarchy()) continue;
        sum += pin->transform()->position().x;
        ++n;
    }
    if (n) *middleX = sum / n;
    return n;
}

void AutoPlayer::PlanThrow(BallController* ball) {
    ball_ = ball;
    GameManage* game = GameManage::Instance;
    frame_ = game->round;
    ballInFrame_ = game->tempNumBowl - 1;
    // A full rack is played at the pocket, a spare at the middle of what still stands.
    float middle = 0;
    const bool fullRack = StandingPins(&middle) == BottleManage::kPinCount;
    target_ = (fullRack ? skill_.pocket : middle) + Gauss(skill_.aimSpread);
    target_ = std::clamp(target_, -0.4f, 0.4f);

    Camera* cam = Camera::main();
    const float sx = static_cast<float>(Screen::width) / 1080.0f;
    const float sy = static_cast<float>(Screen::height) / 1920.0f;
    float aimX = Screen::width * 0.5f;
    if (cam) {
        Vector3 p = cam->transform->position() + cam->transform->forward() * BallController::kAimDepth;
        p.x = target_;
        aimX = cam->WorldToScreenPoint(p).x;
    }
    const float y0 = Random::Range(420.0f, 560.0f) * sy;
    const Vector2 start{std::clamp(aimX + Gauss(60.0f) * sx, 10.0f, Screen::width - 10.0f), y0};
    input->Wait(Random::Range(0.3f, 1.0f))
        .Press(start)
        .Wait(0.1f)
        .MoveTo({aimX, y0}, Random::Range(0.15f, 0.3f));
    if (Random::value() < skill_.windUpChance)
        input->MoveTo({aimX, y0 - Random::Range(60.0f, 160.0f) * sy}, 0.25f).Wait(Random::Range(0.1f, 0.4f));
    input->MoveTo({aimX, y0 + Random::Range(260.0f, 420.0f) * sx}, Random::Range(0.08f, 0.16f)).Release();
    phase_ = Phase::Throwing;
    waited_ = 0;
}

void AutoPlayer::Steer(BallController* ball) {
    const Vector3 at = ball->transform->position();
    float tilt = 0;
    if (at.z < kSteerUntilZ)
        tilt = std::clamp(skill_.steerGain * (target_ - at.x) + skill_.steerBias, -1.0f, 1.0f);
    input->SetTilt(tilt);
}

bool AutoPlayer::TapAt(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    Transform* t = root ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    auto* rect = t->gameObject()->GetComponent<RectTransform>();
    if (!rect) return false;
    Canvas::UpdateAllLayouts();
    input->Tap(rect->ScreenCenter());
    return true;
}

void AutoPlayer::PrintCard() const {
    GameManage* game = GameManage::Instance;
    for (size_t f = 0; f < game->scoreItems.size(); ++f) {
        const ScoreItem* item = game->scoreItems[f];
        if (!item || item->scoreTexts.empty()) continue;
        std::string line = "frame " + std::to_string(f + 1) + ":";
        for (size_t c = 0; c + 1 < item->scoreTexts.size(); ++c) line += " " + CellText(item->scoreTexts[c]);
        line += " | " + CellText(item->scoreTexts.back());
        Report(line);
    }
    Report(game->totalScore ? game->totalScore->text : "");
}

void AutoPlayer::Update() {
    if (!input) return;
    waited_ += Time::unscaledDeltaTime;
    GameManage* game = GameManage::Instance;
    const bool inLobby = SceneManager::GetActiveScene()->buildIndex() == 0;
    switch (phase_) {
        case Phase::WaitBall: {
            if (!game || !input->Idle()) return;
            BallController* ball = game->ballController;
            const bool paused = (game->pause && game->pause->activeSelf()) ||
                                (game->pauseForAd && game->pauseForAd->activeSelf());
            if (!ball || !ball->gameObject->activeInHierarchy() || BallController::pushed || paused ||
                GlobalVariable::isGameOver)
                return;
            PlanThrow(ball);
            return;
        }
        case Phase::Throwing:
            if (!input->Idle()) waited_ = 0;  // counts from the end of the gesture
            if (BallController::pushed && ball_->gameObject->activeInHierarchy()) {
                phase_ = Phase::Rolling;
                ++throws_;
            } else if (waited_ > kReleaseTimeout) {
                phase_ = Phase::WaitBall;  // the swipe did not let it go: again
            }
            return;
        case Phase::Rolling:
            if (ball_->gameObject->activeInHierarchy() && game->ballController == ball_ &&
                BallController::pushed) {
                Steer(ball_);
                return;
            }
            input->SetTilt(0);
            phase_ = Phase::WaitScore;
            return;
        case Phase::WaitScore: {
            if (!game) return;
            const ScoreItem* item = game->scoreItems[static_cast<size_t>(frame_)];
            if (!item || static_cast<size_t>(ballInFrame_) >= item->scores.size() ||
                !item->scores[ballInFrame_])
                return;
            Report("throw " + std::to_string(frame_ + 1) + "." + std::to_string(ballInFrame_ + 1) + ": " +
                   std::to_string(item->scores[ballInFrame_]->Value()) + " pins");
            if (!GlobalVariable::isGameOver) {
                phase_ = Phase::WaitBall;
                return;
            }
            PrintCard();
            phase_ = Phase::Leaving;
            return;
        }
        case Phase::Leaving:
            if (inLobby) {
                phase_ = Phase::Lobby;
                waited_ = 0;
            } else if (input->Idle() && (!menuTapped_ || waited_ > kLeaveRetry)) {
                menuTapped_ = TapAt("Canvas/Result/Box/Menu");
                waited_ = 0;
            }
            return;
        case Phase::Lobby: {
            if (!input->Idle()) return;
            if (!splashTapped_ && TapAt("Canvas/Splash/Play")) {
                splashTapped_ = true;
                return;
            }
            GameObject* canvas = GameObject::Find("Canvas");
            Transform* panel = canvas ? canvas->transform()->Find("Lobby/PlayerInfo") : nullptr;
            auto* info = panel ? panel->gameObject()->GetComponent<PlayerInfo>() : nullptr;
            if (info && !GlobalVariable::personalIsCompleted && !info->RewardPending()) phase_ = Phase::Done;
            return;
        }
        case Phase::Done:
            return;
    }
}
