/*
 * Forwards play, stop and query requests to an Armature. The GameObject overload finds the
 * component first, then it and the two-argument Armature overload both end in the three-argument
 * one with a count of 1.
 */
#include "core/DragonAnimManage.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Armature.h"

DragonAnimManage* DragonAnimManage::GetInstance() {
    // Covers the test and the creation together, so two threads calling first cannot each make an
    // instance.
    std::lock_guard lock(syncRoot);
    if (!instance) instance.reset(new DragonAnimManage);
    return instance.get();
}

void DragonAnimManage::PlayAnimation(GameObject* gameObject, const std::string& animName) {
    Armature* armature = gameObject ? gameObject->GetComponent<Armature>() : nullptr;
    // A null object ends here too; the Armature overloads ignore null without a warning.
    if (!armature) {
        Debug::LogWarning("DragonAnimManage: no armature to play \"" + animName + "\" on");
        return;
    }
    PlayAnimation(armature, animName, 1);
}

void DragonAnimManage::PlayAnimation(Armature* armature, const std::string& animName) {
    PlayAnimation(armature, animName, 1);
}

void DragonAnimManage::PlayAnimation(Armature* armature, const std::string& animName, int playTimes) {
    if (armature) armature->Play(animName, playTimes);
}

void DragonAnimManage::StopAnimation(Armature* armature) {
    if (armature) armature->Stop();
}

void DragonAnimManage::StopAnimation(Armature* armature, const std::string& animName) {
    if (armature) armature->Stop(animName);
}

bool DragonAnimManage::AnimIsPlaying(Armature* armature) {
    return armature && armature->isPlaying();
}
