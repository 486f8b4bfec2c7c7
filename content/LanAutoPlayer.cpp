/*
 * Drives one phone through a LAN match by tapping screen objects found by name, a small step at a
 * time. Update adds to a shared timer and hands the frame to the handler of the current phase,
 * which moves on when the scene or a panel shows that the last step took effect. Taps and throws
 * are sent only while the scripted input is idle, so one finishes before the next begins. Output
 * goes through the print callback.
 */
#include "content/LanAutoPlayer.h"

#include "bowling/Rack.h"
#include "core/GlobalVariable.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lan/MultiPlayerBallController.h"
#include "lan/MultiPlayerManage.h"
#include "lan/MultiPlayerScoreItem.h"
#include "lan/Room.h"
#include "lan/RoomItem.h"

namespace {
// A refresh collects for three seconds; the guest asks again a little after each.
constexpr float kRefreshAgain = Room::kRefreshSeconds + 0.5f;
constexpr float kReleaseTimeout = 0.5f;

std::string CellText(const Text* t) {
    return t && !t->text().empty() ? t->text() : "-";
}

bool Shown(GameObject* o) {
    return o && o->activeInHierarchy();
}
}  // namespace

void LanAutoPlayer::Start() {
    thrower_.DrawSkill();
}

void LanAutoPlayer::Report(const std::string& line) const {
    if (print) print(line);
}

// Done is set along with failed_, so Update stops, and a caller polling done() must also read
// failed() to tell this from a finished match.
void LanAutoPlayer::Fail(const std::string& why) {
    Report("lan: " + why);
    failed_ = true;
    phase_ = Phase::Done;
}

// Taps the first active object under Canvas called `name`. List rows repeat the same button name,
// so `under` narrows the match to the button whose parent has a RoomName child with that text.
// True means a tap was sent, not that the screen reacted.
bool LanAutoPlayer::TapNamed(const std::string& name, const std::string& under) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return false;
    GameObject* found = nullptr;
    for (RectTransform* r : canvas->GetComponentsInChildren<RectTransform>(false)) {
        GameObject* o = r->gameObject;
        if (o->name != name || !o->activeInHierarchy()) continue;
        if (!under.empty()) {
            Transform* row = o->transform()->parent();
            Transform* label = row ? row->Find("RoomName") : nullptr;
            auto* text = label ? label->gameObject()->GetComponent<Text>() : nullptr;
            if (!text || text->text() != under) continue;
        }
        found = o;
        break;
    }
    if (!found) return false;
    // The tap goes to a screen point, so the layouts are brought up to date before the centre is
    // read.
    Canvas::UpdateAllLayouts();
    input->Tap(found->GetComponent<RectTransform>()->ScreenCenter());
    return true;
}

void LanAutoPlayer::Update() {
    if (!input || phase_ == Phase::Done) return;
    waited_ += Time::unscaledDeltaTime;
    switch (phase_) {
        case Phase::Lobby:
            InLobby();
            return;
        case Phase::Room:
            InRoom();
            return;
        case Phase::Match:
            InMatch();
            return;
        case Phase::Leaving:
            if (SceneManager::GetActiveScene()->buildIndex() == 0) phase_ = Phase::Done;
            return;
        case Phase::Done:
            return;
    }
}

void LanAutoPlayer::InLobby() {
    if (!input->Idle()) return;
    if (!splashTapped_) {
        splashTapped_ = TapNamed("Play");
        return;
    }
    GameObject* screen = GameObject::Find("Room");
    if (Shown(screen)) {
        phase_ = Phase::Room;
        waited_ = kRefreshAgain;  // the guest refreshes at once
        return;
    }
    if (waited_ > 1.0f) {
        // A dialog the lobby opens on its own (the day's check-in) is closed first.
        if (!TapNamed("Close")) TapNamed("LAN");
        waited_ = 0;
    }
}

void LanAutoPlayer::InRoom() {
    // Checked before roomAsked_, which stays set after the request and would otherwise return
    // before the scene change is seen.
    if (SceneManager::GetActiveScene()->name() == "LanPvP") {
        phase_ = Phase::Match;
        waited_ = 0;
        return;
    }
    if (!input->Idle() || roomAsked_) return;
    GameObject* screen = GameObject::Find("Room");
    auto* r = screen ? screen->GetComponent<Room>() : nullptr;
    if (!r) return;
    if (host) {
        // Creating takes two passes: the first opens the dialog, a later one finds it shown, fills
        // in the name and submits.
        if (!Shown(r->createRoomDialog)) {
            TapNamed("CreateRoom");
            return;
        }
        r->roomName->SetText(room);
        roomAsked_ = TapNamed("SubmitRoomInfo");
        return;
    }
    // On entry waited_ equals kRefreshAgain, so the timer does not hold back the first read of the
    // list. If the room is missing, a refresh sets it to 0 and the next read comes about 3.5
    // seconds later.
    if (r->isFirshRefresh || waited_ < kRefreshAgain) return;
    for (Transform* row : r->roomList->children()) {
        auto* item = row->gameObject()->GetComponent<RoomItem>();
        if (!item || item->roomModel.roomName != room) continue;
        Report("room: " + room + " " + item->roomModel.roomIp);
        roomAsked_ = TapNamed("JoinGame", room);
        return;
    }
    TapNamed("Refresh");
    waited_ = 0;
}

void LanAutoPlayer::InMatch() {
    MultiPlayerManage* game = MultiPlayerManage::Instance;
    if (SceneManager::GetActiveScene()->buildIndex() == 0) {
        phase_ = Phase::Done;
        if (!ended_) Fail("the match ended before its last frame");
        return;
    }
    if (!game) return;
    // Runs ahead of the time-out and end checks, so the last throws are printed before either one
    // leaves this phase.
    ReportThrows();
    if (Shown(game->timeOutPanel)) {
        Fail("the other phone was lost (time-out)");
        return;
    }
    if (GlobalVariable::isGameOver && game->Winner() != 0) {
        ReportEnd();
        phase_ = Phase::Leaving;
        return;
    }
    MultiPlayerBallController* ball = game->ballController;
    if (rolling_) {
        if (ball && ball->gameObject->activeInHierarchy() && BallRoll::pushed) {
            thrower_.Steer(*input, ball->transform);
            return;
        }
        input->SetTilt(0);
        rolling_ = false;
    }
    // Busy input restarts the timer, so the release timeout below counts idle time. If a plan does
    // not get the ball pushed, another follows after half a second.
    if (!input->Idle()) {
        waited_ = 0;
        return;
    }
    if (!ball || !ball->isController || !ball->gameObject->activeInHierarchy() || !game->IsMyTurn() ||
        GlobalVariable::isGameOver)
        return;
    if (BallRoll::pushed) {
        rolling_ = true;
        return;
    }
    // As a person would, it waits for the camera to come back to the throwing view.
    Camera* cam = Camera::main();
    if (waited_ < kReleaseTimeout ||
        (cam && (cam->transform->position() - GlobalVariable::DEFAULT_CAMERA_POSTION).magnitude() > 0.01f))
        return;
    const Rack* rack = game->bottleObject ? game->bottleObject->gameObject()->GetComponent<Rack>() : nullptr;
    thrower_.Plan(*input, rack);
    waited_ = 0;
}

// Prints what the cards gained since the last call. reported_ counts the throws already printed
// per side and frame, and the loop stops at the first empty slot, which keeps the order. With one
// throw reported in side 0's first frame and scores of 7 and 2, it prints "throw 1.1.2: 2 pins".
// FrameCount must not exceed the five counters a side.
void LanAutoPlayer::ReportThrows() {
    MultiPlayerManage* game = MultiPlayerManage::Instance;
    for (int side = 0; side < 2; ++side)
        for (int f = 0; f < ScoreCore::FrameCount; ++f) {
            const auto& frame = game->card(side).frame(f);
            int& done = reported_[static_cast<size_t>(side)][static_cast<size_t>(f)];
            while (done < static_cast<int>(frame.scores.size()) && frame.scores[static_cast<size_t>(done)]) {
                Report("throw " + std::to_string(side + 1) + "." + std::to_string(f + 1) + "." +
                       std::to_string(done + 1) + ": " +
                       std::to_string(frame.scores[static_cast<size_t>(done)]->Value()) + " pins");
                ++done;
            }
        }
}

void LanAutoPlayer::ReportEnd() {
    ended_ = true;
    MultiPlayerManage* game = MultiPlayerManage::Instance;
    for (int side = 0; side < 2; ++side) {
        const auto& items = side == 0 ? game->serverScoreItems : game->clientScoreItems;
        for (size_t f = 0; f < items.size(); ++f) {
            const MultiPlayerScoreItem* item = items[f];
            if (!item || item->scoreTexts.empty()) continue;
            std::string line = "side " + std::to_string(side + 1) + " frame " + std::to_string(f + 1) + ":";
            // The last text goes after the bar: 7, 2 and 9 become "side 1 frame 1: 7 2 | 9".
            for (size_t c = 0; c + 1 < item->scoreTexts.size(); ++c)
                line += " " + CellText(item->scoreTexts[c]);
            line += " | " + CellText(item->scoreTexts.back());
            Report(line);
        }
        Report("Total " + std::to_string(side + 1) + " : " + std::to_string(game->card(side).allScore()));
    }
    Report("winner: " + std::to_string(game->Winner()));
}
