/*
 * Plays a whole game through scripted input, from loading the game scene to the return to the
 * lobby. Update is a state machine on phase_: wait for a ball, throw, steer while it rolls, wait
 * for the score, then repeat, or after game over print the card and tap back to the lobby. The
 * ball, frame and slot noted by PlanThrow tell the later phases which throw they are following.
 * waited_ serves both the release and the leave timeout, so it is restarted at each throw and each
 * menu tap.
 */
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

std::string CellText(const Text* t) {
    return t && !t->text().empty() ? t->text() : "-";
}
}  // namespace

AutoPlayer* AutoPlayer::StartGame(ScriptedInput* input, std::function<void(const std::string&)> print) {
    RegisterGameScenes();
    InitGame();
    StartOutsideLobby();
    SceneManager::LoadScene(1);
    GameObject* holder = GameObject::Create("AutoPlayer");
    // The holder is kept across scene loads because the bot has to go on from the game scene into
    // the lobby.
    GameObject::DontDestroyOnLoad(holder);
    auto* bot = holder->AddComponent<AutoPlayer>();
    bot->input = input;
    bot->print = std::move(print);
    return bot;
}

void AutoPlayer::Start() {
    thrower_.DrawSkill();
}

void AutoPlayer::Report(const std::string& line) const {
    if (print) print(line);
}

void AutoPlayer::PlanThrow(BallController* ball) {
    ball_ = ball;
    GameManage* game = GameManage::Instance;
    // Noted now because the game's round and throw counters move on once the throw is scored. The
    // throw number starts at 1 and the slot at 0, so throw 2 gives slot 1.
    frame_ = game->round;
    ballInFrame_ = game->tempNumBowl - 1;
    thrower_.Plan(*input, game->bottleObject ? game->bottleObject->gameObject()->GetComponent<BottleManage>()
                                             : nullptr);
    phase_ = Phase::Throwing;
    waited_ = 0;
}

bool AutoPlayer::TapAt(const std::string& path) {
    return BotThrow::TapAt(*input, path);
}

void AutoPlayer::PrintCard() const {
    GameManage* game = GameManage::Instance;
    for (size_t f = 0; f < game->scoreItems.size(); ++f) {
        const ScoreItem* item = game->scoreItems[f];
        if (!item || item->scoreTexts.empty()) continue;
        std::string line = "frame " + std::to_string(f + 1) + ":";
        // The last text is kept for after the bar: texts 7, 2 and 9 in the first frame print
        // "frame 1: 7 2 | 9", and an empty cell prints as "-".
        for (size_t c = 0; c + 1 < item->scoreTexts.size(); ++c) line += " " + CellText(item->scoreTexts[c]);
        line += " | " + CellText(item->scoreTexts.back());
        Report(line);
    }
    Report(game->totalScore ? game->totalScore->text() : "");
}

void AutoPlayer::Update() {
    if (!input) return;
    // Unscaled time, so the timeouts go on running while a pause has set the time scale to 0.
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
            // The roll ends as soon as one of these fails: the ball is switched off, the game
            // holds another ball, or pushed is cleared.
            if (ball_->gameObject->activeInHierarchy() && game->ballController == ball_ &&
                BallController::pushed) {
                thrower_.Steer(*input, ball_->transform);
                return;
            }
            input->SetTilt(0);
            phase_ = Phase::WaitScore;
            return;
        case Phase::WaitScore: {
            if (!game) return;
            const ScoreItem* item = game->scoreItems[static_cast<size_t>(frame_)];
            // An empty slot means the throw is not scored yet, as scoring waits for the pins to
            // settle, so the phase is held until the slot fills.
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
            // The splash need not be there: when TapAt fails, the checks below run anyway.
            if (!splashTapped_ && TapAt("Canvas/Splash/Play")) {
                splashTapped_ = true;
                return;
            }
            GameObject* canvas = GameObject::Find("Canvas");
            Transform* panel = canvas ? canvas->transform()->Find("Lobby/PlayerInfo") : nullptr;
            auto* info = panel ? panel->gameObject()->GetComponent<PlayerInfo>() : nullptr;
            // Done waits until the completed flag is cleared and no reward is pending, so the bot
            // does not stop while the lobby is still handling the finished game.
            if (info && !GlobalVariable::personalIsCompleted && !info->RewardPending()) phase_ = Phase::Done;
            return;
        }
        case Phase::Done:
            return;
    }
}
