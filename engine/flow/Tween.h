#pragma once
#include <functional>
#include <memory>

#include "engine/flow/TweenCore.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class GameObject;
class Transform;

// A handle to a running tween. Tweens start playing on the frame after they are made (after their
// delay), update in the frame loop's tweens phase, and are dropped when they end or are killed;
// a handle to a dropped tween is inert. Setters chain:
//     DOMove(t, {0, 1, 0}, 0.5f).SetEase(Ease::OutBounce).SetDelay(0.2f).OnComplete([] { ... });
// The start value is read when the delay has passed. The default ease is OutQuad.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    static Tween To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                    float duration);

    Tween& SetDelay(float seconds);
    // loops cycles in all (-1: for ever); Yoyo plays every second cycle backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // true: runs on unscaled time, so it plays on while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    // The tween is killed when this object is destroyed.
    Tween& SetTarget(GameObject* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    void Pause();
    void Play();
    // Stops where it is; with complete, jumps to the end first (and runs OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end, runs OnComplete and ends.
    void Complete();
    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && !core_->paused; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

    // Kills every tween of the object; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static void KillAll();
    static int ActiveCount();
    // The frame loop's tweens phase.
    static void UpdateAll();

protected:
    std::shared_ptr<TweenCore> core_;
};

// Transform tweens; each is targeted at the transform's object.
Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, float end, float duration);
// Turns the shortest way to the local Euler angles (degrees).
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
