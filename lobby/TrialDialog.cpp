/*
 * Offers one trial item each of balls, pins and lanes when the dialog opens. A kind already on
 * trial shows its running item; for the others Pick chooses a locked item and the index is
 * remembered. FreeTrialResult copies the remembered indexes into the shared trial state and closes
 * the dialog, and closing leads on to matchmaking or the single-player game.
 */
#include "lobby/TrialDialog.h"

#include <vector>

#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/assets/Resources.h"
#include "engine/flow/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Image.h"
#include "host/FunctionInterface.h"
#include "lobby/Lobby.h"
#include "save/GameDataManger.h"
#include "save/ProductConfig.h"

namespace {
// Indexes 0 to 2 are never offered, which leaves 0 free to mean "nothing".
constexpr int kFirstDrawn = 3;

template <class Items, class Status>
std::function<bool(int)> LockedAndBuyable(const Items& items, Status status) {
    // The catalogue is held by reference and must outlive the returned function. The range check
    // matters because DrawBall can name fixed indexes that a shorter catalogue does not have.
    return [&items, status](int i) {
        if (i < 0 || static_cast<size_t>(i) >= items.size()) return false;
        return status(i)->status == 0 && items[static_cast<size_t>(i)].unlockType != UnlockType::CHECKIN;
    };
}
}  // namespace

// A weighted draw over 0 to 500: 60 of the 501 values give ball 19, 60 give ball 15, 60 give one
// of 4 to 10, and the other 321 give any ball from 3 up. The result may be owned or out of range,
// so Pick has to test it.
int TrialDialog::DrawBall(int ballCount) {
    const int r = Random::Range(0, 501);
    if (r < 60) return 19;
    if (r < 120) return 15;
    if (r <= 179) return Random::Range(4, 11);
    // Keeps the range from being empty in a small catalogue: with 3 balls it is 3 to 4, upper end
    // excluded.
    return Random::Range(kFirstDrawn, std::max(kFirstDrawn + 1, ballCount));
}

// Returns an eligible index, or 0 when there is none. Listing the candidates first means the draws
// are tried only when one can succeed; if kMaxDraws of them all miss, an even choice among the
// candidates ends the search.
int TrialDialog::Pick(int count, const std::function<int()>& draw, const std::function<bool(int)>& eligible) {
    std::vector<int> candidates;
    for (int i = kFirstDrawn; i < count; ++i)
        if (eligible(i)) candidates.push_back(i);
    if (candidates.empty()) return 0;
    for (int n = 0; n < kMaxDraws; ++n)
        if (const int i = draw(); eligible(i)) return i;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

void TrialDialog::OnEnable() {
    auto* bus = EventsManage::GetInstance();
    bus->AttachEvent(EventsKey::FreeTrialForDialog,
                     EventsManage::CommonEvent::Bind<&TrialDialog::FreeTrialForDialog>(this));
    bus->AttachEvent(EventsKey::FreeTrialResult,
                     EventsManage::CommonEvent::Bind<&TrialDialog::FreeTrialResult>(this));
    // The effect of the previous opening would otherwise remain in the slot under the new one.
    if (effect_) {
        GameObject::Destroy(effect_);
        effect_ = nullptr;
    }
    const Trial& t = GlobalVariable::trialInfo;
    const auto& balls = ProductConfig::balls;
    const auto& pins = ProductConfig::pins;
    const auto& lanes = ProductConfig::lanes;
    const int ballCount = static_cast<int>(balls.size());

    // The pick is stored as well as shown, so that the trial granted later is for the item the
    // player saw.
    const int ball = t.ballTrial != 0 ? t.ballTrial
                                      : (trialBallIndex = Pick(
                                             ballCount, [ballCount] { return DrawBall(ballCount); },
                                             LockedAndBuyable(balls, GameDataManger::GetBallStatus)));
    if (ball > 0 && static_cast<size_t>(ball) < balls.size())
        ShowSlot(ballChoose, balls[static_cast<size_t>(ball)].ballIcon,
                 balls[static_cast<size_t>(ball)].effectName, t.ballTrial != 0);

    const int pinCount = static_cast<int>(pins.size());
    // The draw range needs no lower guard here: Pick draws only after finding a candidate at index
    // 3 or above, so the count is at least 4.
    const int pin = t.pinTrial != 0
                        ? t.pinTrial
                        : (trialPinIndex = Pick(
                               pinCount, [pinCount] { return Random::Range(kFirstDrawn, pinCount); },
                               LockedAndBuyable(pins, GameDataManger::GetPinStatus)));
    if (pin > 0 && static_cast<size_t>(pin) < pins.size())
        ShowSlot(pinChoose, pins[static_cast<size_t>(pin)].pinIcon, "", t.pinTrial != 0);

    const int laneCount = static_cast<int>(lanes.size());
    const int lane = t.laneTrial != 0
                         ? t.laneTrial
                         : (trialLaneIndex = Pick(
                                laneCount, [laneCount] { return Random::Range(kFirstDrawn, laneCount); },
                                LockedAndBuyable(lanes, GameDataManger::GetLaneStatus)));
    if (lane > 0 && static_cast<size_t>(lane) < lanes.size())
        ShowSlot(laneChoose, lanes[static_cast<size_t>(lane)].laneIcon, "", t.laneTrial != 0);
}

// The mark's parent is the slot that carries the picture. If the sprite does not load, the slot
// keeps the picture it has. Only one effect is remembered for removal, which suffices because only
// the ball passes one.
void TrialDialog::ShowSlot(GameObject* choose, const std::string& icon, const std::string& effect,
                           bool onTrial) {
    if (!choose) return;
    choose->SetActive(onTrial);
    Transform* slot = choose->transform()->parent();
    if (!slot) return;
    if (auto* picture = slot->gameObject()->GetComponent<Image>())
        if (auto sprite = Resources::Load<Sprite>(icon)) picture->SetSprite(*sprite);
    if (!effect.empty()) effect_ = Prefabs::Instantiate("Ball2DEffect/" + effect, slot);
}

void TrialDialog::OnDisable() {
    auto* bus = EventsManage::GetInstance();
    bus->DetachEvent(EventsKey::FreeTrialForDialog,
                     EventsManage::CommonEvent::Bind<&TrialDialog::FreeTrialForDialog>(this));
    bus->DetachEvent(EventsKey::FreeTrialResult,
                     EventsManage::CommonEvent::Bind<&TrialDialog::FreeTrialResult>(this));
}

void TrialDialog::OnKeyTrial() {
    GlobalVariable::isVideoReward = true;
    GlobalVariable::videoRewardString = "FreeTrial";
    FunctionInterface::ShowVideoAD();
    FunctionInterface::TrackEvent(TrackEventID::Trial, {{"TrialTag", "AllTrial"}});
}

void TrialDialog::FreeTrialResult(const EventData&) {
    Trial& t = GlobalVariable::trialInfo;
    // Only kinds without a trial are filled in, so a running trial is kept. A remembered 0 leaves
    // the kind without one.
    if (t.ballTrial == 0) t.ballTrial = trialBallIndex;
    if (t.pinTrial == 0) t.pinTrial = trialPinIndex;
    if (t.laneTrial == 0) t.laneTrial = trialLaneIndex;
    CloseDialog();
}

// Goes on to matchmaking without closing the dialog here.
void TrialDialog::FreeTrialForDialog(const EventData&) {
    if (trialMaching) trialMaching();
}

void TrialDialog::CloseDialog() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
    // The panel the dialog was opened over decides where play continues: matchmaking if the
    // competition panel is showing, otherwise the single-player game.
    if (competitionPanel && competitionPanel->activeInHierarchy()) {
        if (trialMaching) trialMaching();
    } else if (lobby) {
        lobby->PlaySinglePlayer();
    }
}
