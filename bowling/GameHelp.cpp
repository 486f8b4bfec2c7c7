/*
 * Starts and stops the hand and phone hints through two helpers that ignore an unset armature.
 * Play shows the object before animating it, and Stop ends the animation before hiding it. The
 * first component to wake holds `instance`, and only the holder clears it.
 */
#include "bowling/GameHelp.h"

#include "core/DragonAnimManage.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Armature.h"

namespace {
constexpr int kStoredRepeats = -1;

void Play(Armature* armature, const char* animation) {
    if (!armature) return;
    armature->gameObject->SetActive(true);
    DragonAnimManage::GetInstance()->PlayAnimation(armature, animation, kStoredRepeats);
}

void Stop(Armature* armature) {
    if (!armature) return;
    DragonAnimManage::GetInstance()->StopAnimation(armature);
    armature->gameObject->SetActive(false);
}
}  // namespace

void GameHelp::Awake() {
    if (!instance) instance = this;
}

void GameHelp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameHelp::PlayHelpArmature() {
    Play(helpArmature, "hand");
}

void GameHelp::StopHelpArmature() {
    Stop(helpArmature);
}

void GameHelp::PlayPhoneArmature() {
    Play(phoneArmature, "phone");
}

void GameHelp::StopPhoneArmature() {
    // The playing check comes before the physics step is changed, so a call with no phone hint
    // running leaves the step alone.
    if (!phoneArmature || !DragonAnimManage::GetInstance()->AnimIsPlaying(phoneArmature)) return;
    Time::fixedDeltaTime = kFineStep;
    Stop(phoneArmature);
}
