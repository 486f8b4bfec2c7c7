/*
 * Polls the shared reward state each frame and switches the button on once, when the free coins
 * are ready. FreeCoinsReset starts the next round by refilling the time, clearing the shared flag
 * and arming isReady again; the time is only read and reset here, not counted down.
 */
#include "lobby/FreeReward.h"

#include "core/GlobalVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/FunctionInterface.h"
#include "lobby/TimeManage.h"
#include "lobby/Utils.h"

Button* FreeReward::button() const {
    return GetComponent<Button>();
}

void FreeReward::Start() {
    if (Button* b = button()) b->interactable = false;
}

void FreeReward::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::FreeCoinsReset, EventsManage::CommonEvent::Bind<&FreeReward::FreeCoinsReset>(this));
}

void FreeReward::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::FreeCoinsReset, EventsManage::CommonEvent::Bind<&FreeReward::FreeCoinsReset>(this));
}

void FreeReward::Update() {
    if (!GlobalVariable::isFreeReward) {
        if (freeCoinsTime) freeCoinsTime->SetText(Utils::GetFormatTime(GlobalVariable::rewardTime));
        return;
    }
    // Lets the switch-on run once a round rather than every frame.
    if (!isReady) return;
    if (Button* b = button()) b->interactable = true;
    if (freeCoinsTime) freeCoinsTime->SetText("Free coins");
    isReady = false;
}

void FreeReward::ShowVideo() {
    // Both are set before the host is called, so that its answer finds a reward asked for.
    GlobalVariable::isVideoReward = true;
    GlobalVariable::videoRewardString = "FreeReward";
    FunctionInterface::ShowVideoAD();
}

void FreeReward::FreeCoinsReset(const EventData&) {
    if (Button* b = button()) b->interactable = false;
    GlobalVariable::rewardTime = TimeManage::kFreeRewardSeconds;
    GlobalVariable::isFreeReward = false;
    isReady = true;
}
