#pragma once
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/ui/ArmatureData.h"

// Plays an armature's animations on a UI object. Each bone is a child object named as the bone;
// the armature places it (the RectTransform's anchored position, else the local position), turns
// and scales it through its Transform, and fades the bone's Graphic. Time runs on the scaled
// frame time. A stopped or finished animation leaves the bones where it left them.
class Armature : public Component {
public:
    std::shared_ptr<const ArmatureData> data;
    float timeScale = 1.0f;

    // Plays `animation` `playTimes` times: 0 repeats until stopped, a negative count uses the
    // count stored with the animation. An unknown name is logged and changes nothing.
    bool Play(const std::string& animation, int playTimes = -1);
    // Stops whatever plays.
    void Stop();
    // Stops `animation` if it is the one playing.
    void Stop(const std::string& animation);
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& animation) const {
        return playing_ && current_ && current_->name == animation;
    }
    // The animation last started ("" before any).
    std::string lastAnimationName() const { return current_ ? current_->name : ""; }
    // Seconds into the current turn of the animation.
    float time() const { return time_; }

    void Update() override;

private:
    void Apply() const;

    const AnimationData* current_ = nullptr;
    bool playing_ = false;
    float time_ = 0;
    int timesLeft_ = 0;  // 0: forever
};
