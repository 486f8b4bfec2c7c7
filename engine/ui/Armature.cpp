/*
 * Steps the current animation's clock by scaled frame time and writes the pose at that time to the
 * bone objects. Play rewinds and poses at once, without waiting for the next Update; Stop only
 * halts the clock, so the last pose stays.
 */
#include "engine/ui/Armature.h"

#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

bool Armature::Play(const std::string& animation, int playTimes) {
    const AnimationData* anim = data ? data->Find(animation) : nullptr;
    if (!anim) {
        Debug::LogWarning("Armature " + (gameObject ? gameObject->name : std::string()) +
                          ": no animation \"" + animation + "\"");
        return false;
    }
    current_ = anim;
    playing_ = true;
    time_ = 0;
    timesLeft_ = playTimes < 0 ? anim->playTimes : playTimes;
    Apply();
    return true;
}

void Armature::Stop() {
    playing_ = false;
}

void Armature::Stop(const std::string& animation) {
    if (IsPlaying(animation)) playing_ = false;
}

void Armature::Update() {
    if (!playing_ || !current_) return;
    time_ += Time::deltaTime * timeScale;
    const float duration = current_->duration > 0 ? current_->duration : 1e-3f;
    while (time_ >= duration) {
        // The last turn is pinned to its end so that Apply still shows the final pose. With length
        // 1, two plays left and time 2.5, the first pass leaves one play and 1.5, the second stops
        // at 1. A count of 0 skips both tests and repeats.
        if (timesLeft_ == 1) {
            time_ = duration;
            playing_ = false;
            break;
        }
        if (timesLeft_ > 1) --timesLeft_;
        time_ -= duration;
    }
    Apply();
}

void Armature::Apply() const {
    if (!current_ || !transform) return;
    for (const BoneTrack& track : current_->tracks) {
        Transform* bone = transform->Find(track.bone);
        // Tracks whose bone is absent from the hierarchy are skipped.
        if (!bone) continue;
        BonePose p = track.At(time_);
        GameObject* go = bone->gameObject();
        if (auto* rt = go->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(p.position);
        else
            bone->SetLocalPosition({p.position.x, p.position.y, bone->localPosition().z});
        bone->SetLocalRotation(Quaternion::Euler({0, 0, p.rotation}));
        bone->SetLocalScale({p.scale.x, p.scale.y, 1});
        if (auto* g = go->GetComponent<Graphic>()) {
            Color c = g->color();
            c.a = p.alpha;
            g->SetColor(c);
        }
    }
}
