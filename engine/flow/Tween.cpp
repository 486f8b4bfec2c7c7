/*
 * Runs tweens from a shared list: Make builds a Tweener and registers it, and UpdateAll adds the
 * frame's time to its elapsed and passes that to Goto. Goto turns the time into a cycle and a
 * position within it, and Render mixes start and end values by the eased fraction. When Goto
 * reports the end, Finish marks the tween and runs its completion callback. Killing by handle or
 * by target only sets a flag, and UpdateAll erases flagged tweens after its loop.
 */
#include "engine/flow/Tween.h"

#include <cmath>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace {
// Absorbs the rounding of summed frame times, so a tween a hair short of its delay or end does not
// need one more frame.
constexpr float kEpsilon = 1e-5f;

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::Slerp(a, b, t);
}

// One value animated from its value at start-up to `end`.
template <class T>
class Tweener : public TweenCore {
public:
    Tweener(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

protected:
    void Startup() override { start_ = get_(); }
    void Render(float cycleTime, bool backward) override {
        // A zero duration counts as fully played, which also avoids dividing by zero.
        float p = duration > 0 ? cycleTime / duration : 1.0f;
        // Reversing before easing makes the return leg retrace the same curve: a quarter of the
        // way back shows the value seen at three quarters going out.
        if (backward) p = 1 - p;
        set_(Mix(start_, end_, Evaluate(ease, p)));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

struct Runner {
    std::vector<std::shared_ptr<TweenCore>> running;
    int listener = 0;
};
Runner& R() {
    static auto* r = new Runner;  // tweens may hold callbacks that outlive static teardown
    return *r;
}

// Registers one listener for all tweens, the first time a target is set. It only marks tweens as
// killed, so an object destroyed from a tween callback does not shift the list under UpdateAll.
void EnsureTargetListener() {
    auto& r = R();
    if (r.listener) return;
    r.listener = GameObject::AddDestroyListener([](GameObject* go) {
        for (auto& t : R().running) t->KillWithTarget(go);
    });
}

template <class T>
Tween Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<Tweener<T>>(std::move(get), std::move(set), end);
    core->duration = std::max(0.0f, duration);
    RunTween(core);
    return Tween(core);
}

// The flags are set before the callback, so inside it the tween is already inactive and another
// Complete or Kill does nothing.
void Finish(TweenCore& t) {
    t.finished = true;
    t.killed = true;
    if (t.onComplete) {
        // Calls a copy, so the callback may replace onComplete without destroying the function
        // that is running.
        auto fn = t.onComplete;
        fn();
    }
}
}  // namespace

// For example, with delay 0.5, duration 1 and 3 yoyo loops, time 2.25 gives t = 1.75, so cycle 1
// at local 0.75, drawn backward as fraction 0.25. From time 3.5 on it returns true.
bool TweenCore::Goto(float time) {
    if (killed || time + kEpsilon < delay) return false;
    if (!started_) {
        started_ = true;
        Startup();
    }
    float t = time - delay;
    int cycle = 0;
    float local = 0;
    // Negative loops never end here. An endless tween of zero duration stays at cycle 0, local 0.
    bool end = loops >= 0 && t + kEpsilon >= duration * static_cast<float>(std::max(loops, 1));
    if (end) {
        // Pins an overshooting frame to the exact end of the last cycle. With 2 yoyo loops that is
        // cycle 1 played backward, so the tween finishes on its start value.
        cycle = std::max(loops, 1) - 1;
        local = duration;
    } else if (duration > 0) {
        cycle = static_cast<int>(std::floor(t / duration));
        local = t - static_cast<float>(cycle) * duration;
    }
    // A lastCycle_ of -1 means nothing has been shown yet, so the first showing is not a restart.
    // A long frame that skips several cycles triggers one restart.
    if (lastCycle_ >= 0 && cycle != lastCycle_ && loopType == LoopType::Restart) OnCycleRestart();
    lastCycle_ = cycle;
    Render(local, loopType == LoopType::Yoyo && cycle % 2 == 1);
    if (onUpdate) onUpdate();
    return end;
}

// Leaves started_ set, so a replay keeps the start value read the first time. Clearing lastCycle_
// keeps the next Goto from reporting a cycle restart.
void TweenCore::Rewind() {
    if (!started_ || killed) return;
    lastCycle_ = -1;
    finished = false;
    Render(0, false);
}

float TweenCore::FiniteDuration() const {
    // Delay 0.5 and duration 1 give 3.5 for 3 loops and 1.5 for an endless tween.
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::KillWithTarget(const GameObject* go) {
    if (target == go) killed = true;
}

void RunTween(const std::shared_ptr<TweenCore>& core) {
    // The list shares ownership, so a tween plays on even when the caller drops its handle.
    R().running.push_back(core);
}

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Make<Vector2>(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return Make<Vector3>(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>(std::move(get), std::move(set), end, duration);
}
Tween Tween::To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                float duration) {
    return Make<Quaternion>(std::move(get), std::move(set), end, duration);
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Zero loops become one, and any negative count becomes -1.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetTarget(GameObject* target) {
    if (core_) {
        core_->target = target;
        EnsureTargetListener();
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete)
        Complete();
    else
        core_->killed = true;
}

void Tween::Complete() {
    if (!IsActive() || core_->inSequence) return;
    if (core_->loops < 0) core_->loops = 1;  // an endless tween completes at the end of a cycle
    // Also works during the delay: the time lies past it, so Goto reads the start value first and
    // then shows the end.
    core_->Goto(core_->FiniteDuration());
    Finish(*core_);
}

int Tween::Kill(GameObject* target, bool complete) {
    int n = 0;
    // Iterates over a copy, because completing a tween runs callbacks that can add to or clear the
    // running list.
    std::vector<std::shared_ptr<TweenCore>> running = R().running;
    for (auto& t : running) {
        if (t->killed || t->inSequence || t->target != target) continue;
        Tween(t).Kill(complete);
        ++n;
    }
    return n;
}

void Tween::KillAll() {
    // Marks before clearing, so handles still held elsewhere report the tweens as inactive.
    for (auto& t : R().running) t->killed = true;
    R().running.clear();
}

int Tween::ActiveCount() {
    int n = 0;
    for (auto& t : R().running) n += (!t->killed && !t->inSequence) ? 1 : 0;
    return n;
}

void Tween::UpdateAll() {
    auto& r = R();
    // Tweens made during the update start next frame.
    size_t count = r.running.size();
    for (size_t i = 0; i < count; ++i) {
        // This copy keeps the tween alive, and the reference valid, when a callback adds tweens
        // and the vector reallocates.
        std::shared_ptr<TweenCore> t = r.running[i];
        if (t->killed || t->inSequence || t->paused) continue;
        t->elapsed += t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        if (t->Goto(t->elapsed)) Finish(*t);
    }
    // Erasing waits until the loop is over so that indexes stay put. Paused tweens are kept; those
    // taken into a sequence leave the list, since the sequence drives them.
    std::erase_if(r.running, [](const auto& t) { return t->killed || t->inSequence; });
}

// The lambdas hold a raw Transform pointer; setting the target ends the tween with its object,
// before they could use a dead one.
Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Tween::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration)
        .SetTarget(t->gameObject());
}

Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Tween::To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
                     duration)
        .SetTarget(t->gameObject());
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    return Tween::To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration)
        .SetTarget(t->gameObject());
}

Tween DOScale(Transform* t, float end, float duration) {
    return DOScale(t, Vector3{end, end, end}, duration);
}

// The angles become a single orientation, so whole turns are lost: 360 degrees about an axis ends
// where 0 does.
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return Tween::To([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                     Quaternion::Euler(endEuler), duration)
        .SetTarget(t->gameObject());
}
