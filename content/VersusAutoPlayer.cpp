/*
 * Plays versus games from the lobby to the result through scripted taps and throws, printing what
 * happens. Update picks the lobby or the game half by the active scene, and the phase carries the
 * progress between them: choose a game, wait for the match, play, return, confirm the result. In a
 * championship it goes back to waiting between stages. One clock, restarted by each tap and by
 * most phase changes, spaces the taps out so that the interface can keep up. Finish ends the run
 * with its status, after which Update does nothing.
 */
#include "content/VersusAutoPlayer.h"

#include <cstdio>
#include <vector>

#include "bowling/Rack.h"
#include "bowling/ScoreCore.h"
#include "core/Battle.h"
#include "core/GlobalVariable.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "lobby/DialogBase.h"
#include "versus/VSPlayerBallController.h"
#include "versus/VSPlayerManage.h"
#include "versus/VSPlayerScoreItem.h"

namespace {
// Seconds a new ball is left alone first: the camera glides to the throwing view meanwhile.
constexpr float kSettle = 1.2f;
// Seconds to wait for the result dialog in the lobby before giving up on it.
constexpr float kDialogWait = 8.0f;

// The first part of the path names a root object and the rest is looked up below it, so a path
// needs at least two parts. An object under a hidden parent does not count as shown.
bool Shown(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    Transform* t = root ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
}

int ActiveScene() {
    Scene* s = SceneManager::GetActiveScene();
    // With no active scene the result is -1, which matches neither the lobby nor the game.
    return s ? s->buildIndex() : -1;
}

// A dialog of the lobby's dialog layer, by the name the layer gives it.
std::string DialogName(GameObject* DialogBase::*slot) {
    // The layer is looked up on each call, so no pointer is kept across a scene change. The name
    // is empty when the layer, its component or the dialog is absent.
    GameObject* layer = GameObject::Find("Dialogs");
    auto* dialogs = layer ? layer->GetComponent<DialogBase>() : nullptr;
    return dialogs && dialogs->*slot ? (dialogs->*slot)->name : "";
}
std::string ResultDialog() {
    return DialogName(&DialogBase::result);
}
std::string EntryDialog() {
    return DialogName(&DialogBase::chmpionship);
}

// A dash stands in for a missing or empty cell, so the columns of a frame line keep their places.
std::string Cell(const Text* t) {
    return t && !t->text().empty() ? t->text() : "-";
}
}  // namespace

void VersusAutoPlayer::Start() {
    hand_.DrawSkill();
}

void VersusAutoPlayer::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::GameMessgae, EventsManage::CommonEvent::Bind<&VersusAutoPlayer::GameMessage>(this));
}

void VersusAutoPlayer::OnDisable() {
    // Must name the same event and method as OnEnable for the binding to be found again.
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::GameMessgae, EventsManage::CommonEvent::Bind<&VersusAutoPlayer::GameMessage>(this));
}

void VersusAutoPlayer::GameMessage(const EventData& data) {
    const auto* text = std::get_if<std::string>(&data);
    if (!text || phase_ == Phase::Done) return;
    // Only noted here; InLobby ends the run at its next turn rather than in the middle of the
    // event.
    if (*text == "Lack of coins") lackOfCoins_ = true;
    // Messages during a game are left out of the output, though the coin flag above is still set.
    if (phase_ != Phase::Game) Report(*text);
}

void VersusAutoPlayer::Report(const std::string& line) const {
    if (print) print(line);
}

void VersusAutoPlayer::Finish(int status) {
    // Levels the tilt so that no steering is left applied after the run.
    if (input) input->SetTilt(0);
    exitStatus_ = status;
    phase_ = Phase::Done;
}

// True only when a tap was really sent. `every` is the least time since the clock last restarted,
// whichever control that was for, so a tap elsewhere delays this one too. The caller must have
// checked that input is set.
bool VersusAutoPlayer::Tap(const std::string& path, float every) {
    if (!input->Idle() || waited_ < every || !Shown(path)) return false;
    if (!BotThrow::TapAt(*input, path)) return false;
    waited_ = 0;
    return true;
}

// True means that a dialog is in the way and the lobby steps have to wait, whether or not it was
// tapped this frame.
bool VersusAutoPlayer::CloseOtherDialog() {
    // A dialog the lobby opened on its own (the daily check-in, a level up) is closed as a person
    // would: by its close control, or its OK when that is the only way out.
    GameObject* layer = GameObject::Find("Dialogs");
    if (!layer) return false;
    // The topmost first: the last child is drawn over the others.
    const std::vector<Transform*> dialogs = layer->transform()->children();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        Transform* d = *it;
        const std::string& name = d->gameObject()->name;
        if (!d->gameObject()->activeInHierarchy() || name == "blackBlock") continue;
        // These two belong to the run itself and are answered by the phases in InLobby.
        if (name == ResultDialog() || name == EntryDialog()) return false;
        for (const char* control : {"Close", "OK", "Ok"})
            if (Tap("Canvas/Dialogs/" + name + "/" + control, 1.0f)) return true;
        return true;  // still opening: wait for it
    }
    return false;
}

void VersusAutoPlayer::Update() {
    if (!input || phase_ == Phase::Done) return;
    // Unscaled time, so the tap spacing holds even if the game slows or stops its own time.
    waited_ += Time::unscaledDeltaTime;
    if (ActiveScene() == 3)
        InGame();
    else if (ActiveScene() == 0)
        InLobby();
}

void VersusAutoPlayer::InLobby() {
    // Checked before everything else, so a refused payment ends the run in whatever phase it
    // arrives.
    if (lackOfCoins_) {
        Finish(kCannotPay);
        return;
    }
    if (Shown("Canvas/Splash/Play")) {
        Tap("Canvas/Splash/Play");
        return;
    }
    if (CloseOtherDialog()) return;
    switch (phase_) {
        case Phase::Lobby:
            if (championship) {
                // The championship panel being open means the entry went through. Until then
                // "Join" is tried first, and the mode button is tapped only if that sent nothing
                // and two seconds have passed.
                if (Shown("Canvas/Championships")) {
                    phase_ = Phase::Waiting;
                    waited_ = 0;
                } else if (!Tap("Canvas/Dialogs/" + EntryDialog() + "/Join")) {
                    Tap("Canvas/Lobby/Modes/Championships", 2.0f);
                }
            } else if (Shown("Canvas/personal/Scenes")) {
                phase_ = Phase::Choose;
                // One press of the right arrow for each venue to skip: venue 2 takes two presses
                // and then the card "SceneItem3" with its button "Play3".
                arrowsLeft_ = venue;
                waited_ = 0;
            } else {
                Tap("Canvas/Lobby/Modes/Global", 2.0f);
            }
            return;
        case Phase::Choose: {
            if (arrowsLeft_ > 0) {
                // Counted down only when the tap was sent, so a frame in which the input is busy
                // does not lose a step.
                if (Tap("Canvas/personal/Scenes/Right", 0.6f)) --arrowsLeft_;
                return;
            }
            const std::string card = std::to_string(venue + 1);
            if (Tap("Canvas/personal/Scenes/SceneList/Viewport/Content/SceneItem" + card + "/Play" + card,
                    1.0f)) {
                phase_ = Phase::Waiting;
                waited_ = 0;
            }
            return;
        }
        case Phase::Waiting:
            return;  // matching: the game scene comes next
        case Phase::GameOver:
            // Back in the lobby after a game.
            if (championship) {
                // A level of 1 or less ends the run as eliminated, naming the stage just played; 4
                // or more means the final was won; 2 or 3 leads on to another match.
                const int level = GlobalVariable::championshipsLevel;
                if (level <= 1) {
                    Report("eliminated at stage " + std::to_string(stage_));
                    Finish();
                } else if (level >= 4) {
                    phase_ = Phase::Result;
                    waited_ = 0;
                } else {
                    phase_ = Phase::Waiting;
                }
            } else {
                phase_ = Phase::Result;
                waited_ = 0;
            }
            return;
        case Phase::Result:
            if (championship) {
                if (confirmed_) {
                    // Gives the tap a second to take effect before the run is closed.
                    if (input->Idle() && waited_ > 1.0f) {
                        Report("champion");
                        Finish();
                    }
                } else if (Tap("Canvas/Championships/ChampionshipResult/Back", 1.0f)) {
                    confirmed_ = true;
                }
            } else if (confirmed_) {
                // The tap has gone through and the money tip has been paid.
                if (input->Idle() && !Shown("Canvas/Dialogs/" + ResultDialog()) && waited_ > 1.0f) Finish();
                // Another dialog came over it as it was tapped: tapped again (it pays once).
                if (waited_ > 3.0f) confirmed_ = false;
            } else if (Tap("Canvas/Dialogs/" + ResultDialog() + "/Ok", 1.0f)) {
                confirmed_ = true;
            } else if (waited_ > kDialogWait) {
                // The dialog never came, so the run ends without it. The wait is counted from the
                // last tap, so closing another dialog first starts it again.
                Finish();
            }
            return;
        default:
            return;
    }
}

void VersusAutoPlayer::InGame() {
    VSPlayerManage* game = VSPlayerManage::Instance;
    if (!game) return;
    // True once per game, on the first frame the game is seen, and it sets up the counters and
    // prints the heading. The lobby moves the phase on from GameOver, which lets the next game
    // pass this test.
    if (phase_ != Phase::Game && phase_ != Phase::GameOver) {
        phase_ = Phase::Game;
        reported_ = {};
        ++games_;
        const auto& battle = GlobalVariable::vsBattle;
        const std::string name = battle && battle->player2 ? battle->player2->playerName : "Player";
        if (championship) {
            stage_ = GlobalVariable::championshipsLevel;
            Report("stage " + std::to_string(stage_) + ": " + name);
        } else {
            Report("opponent: " + name);
        }
    }
    if (phase_ == Phase::GameOver) return;
    // Done before the test for the end of the game, so the last throw is printed ahead of the
    // final score.
    ReportThrows();
    if (GlobalVariable::isGameOver) {
        input->SetTilt(0);
        ReportGame();
        phase_ = Phase::GameOver;
        return;
    }
    VSPlayerBallController* ball = game->currentBallController;
    const bool mine = ball && ball->isController && ball->gameObject->activeInHierarchy();
    if (!mine) {
        // Forgetting the ball makes the next turn start its clock afresh, even if the same
        // controller comes back.
        ball_ = nullptr;
        input->SetTilt(0);
        return;
    }
    if (ball != ball_) {
        ball_ = ball;
        ballAge_ = 0;
    }
    ballAge_ += Time::deltaTime;
    // Once the ball is released it is steered every frame; before that, one gesture is planned
    // when the input is idle and the settling time is over.
    if (VSPlayerBallController::pushed) {
        hand_.Steer(*input, ball->transform);
    } else if (input->Idle() && ballAge_ > kSettle) {
        auto* rack = game->bottleObject ? game->bottleObject->gameObject()->GetComponent<Rack>() : nullptr;
        hand_.Plan(*input, rack);
        // From -2 the age has to climb past 1.2 again, so a retry comes after about 3.2 seconds of
        // game time.
        ballAge_ = -2.0f;  // a gesture that did not let the ball go is tried again later
    }
}

// Goes through both score cards each frame and prints only the throws beyond the number already
// reported: with 3 reported and 4 on the card, just the fourth is printed. The label gives side,
// frame and ball from 1, so "throw 2.10.3" is side 2's third ball in frame 10.
void VersusAutoPlayer::ReportThrows() {
    VSPlayerManage* game = VSPlayerManage::Instance;
    for (int side = 0; side < 2; ++side) {
        const ScoreCore& card = game->card(side);
        int n = 0;
        for (int f = 0; f < ScoreCore::FrameCount; ++f)
            for (size_t b = 0; b < card.frame(f).scores.size(); ++b) {
                const auto& s = card.frame(f).scores[b];
                // A ball not yet thrown has no score and is not counted.
                if (!s) continue;
                if (++n > reported_[static_cast<size_t>(side)])
                    Report("throw " + std::to_string(side + 1) + "." + std::to_string(f + 1) + "." +
                           std::to_string(b + 1) + ": " + std::to_string(s->Value()) + " pins");
            }
        reported_[static_cast<size_t>(side)] = n;
    }
}

void VersusAutoPlayer::ReportGame() {
    VSPlayerManage* game = VSPlayerManage::Instance;
    for (int side = 0; side < 2; ++side) {
        const VSPlayerManage::Side& s = side == 0 ? game->player1 : game->player2;
        for (size_t f = 0; f < s.scoreItems.size(); ++f) {
            const VSPlayerScoreItem* item = s.scoreItems[f];
            if (!item || item->scoreTexts.empty()) continue;
            std::string line = "side " + std::to_string(side + 1) + " frame " + std::to_string(f + 1) + ":";
            // The last text is held back and printed after the bar, as in "side 1 frame 3: 7 2 |
            // 25". The test above guarantees that there is a last one.
            for (size_t c = 0; c + 1 < item->scoreTexts.size(); ++c) line += " " + Cell(item->scoreTexts[c]);
            Report(line + " | " + Cell(item->scoreTexts.back()));
        }
    }
    Report("Total 1 : " + std::to_string(game->player1AllScore));
    Report("Total 2 : " + std::to_string(game->player2AllScore));
    char time[64];
    for (int side = 1; side <= 2; ++side) {
        std::snprintf(time, sizeof time, "time %d : %.2f", side,
                      side == 1 ? game->player1Time : game->player2Time);
        Report(time);
    }
    // Asks the game's own rule, which takes the times as well as the scores, so the line printed
    // cannot disagree with it.
    const bool won = VSPlayerManage::Player1Wins(game->player1AllScore, game->player2AllScore,
                                                 game->player1Time, game->player2Time);
    Report(std::string("winner: ") + (won ? "1" : "2"));
}
