#pragma once
#include <functional>
#include <memory>

#include "engine/flow/Ease.h"

class GameObject;

enum class LoopType { Restart, Yoyo };

// The state every tween shares; Tweener and SequenceCore fill in what a cycle shows. Reached through
// the Tween handle; the tween runner owns the running ones.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    float delay = 0;
    float duration = 0;  // one cycle
    int loops = 1;       // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool killed = false;
    bool finished = false;
    bool inSequence = false;  // driven by its sequence, not by the runner
    GameObject* target = nullptr;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    float elapsed = 0;  // since the tween was made, its delay included

    // Shows the tween at `time` (delay included); true once the last cycle has ended.
    bool Goto(float time);
    // Back to the start of the first cycle, shown, as a restarting sequence needs.
    void Rewind();
    // Seconds from start to end, delay included, counting an endless tween as one cycle.
    float FiniteDuration() const;
    bool started() const { return started_; }
    // Kills this tween (and, in a sequence, its children) when it belongs to the object.
    virtual void KillWithTarget(const GameObject* go);

protected:
    // Called once, when the delay has passed: take the start value.
    virtual void Startup() {}
    // Shows the point `cycleTime` seconds into a cycle; backward for the return leg of a yoyo.
    virtual void Render(float cycleTime, bool backward) = 0;
    // A restarting loop begins its next cycle.
    virtual void OnCycleRestart() {}

private:
    bool started_ = false;
    int lastCycle_ = -1;
};

// Registers a tween with the runner, which updates it every frame until it ends or is killed.
void RunTween(const std::shared_ptr<TweenCore>& core);
