/*
 * Lays child tweens and callbacks on one timeline and plays them as a single tween. The building
 * calls place items and extend duration; the runner then drives only the sequence, whose Render
 * sends each reached child to its local time through Goto. Fill a sequence before the next update,
 * as an empty one ends at once.
 */
#include "engine/flow/Sequence.h"

#include <algorithm>
#include <vector>

namespace {
class SequenceCore : public TweenCore {
public:
    struct Item {
        float at;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };
    std::vector<Item> items;
    float lastStart = 0;

    // The child's length is read now, so its delay and loops must be set first. With duration 2,
    // inserting a 1-second tween at 0.5 leaves duration at 2 but makes 0.5 the start for the next
    // Join.
    void Add(float at, const std::shared_ptr<TweenCore>& t) {
        if (!t || t->killed || t->inSequence || t.get() == this) return;
        t->inSequence = true;
        if (t->loops < 0) t->loops = 1;  // an endless child would never let the sequence end
        items.push_back({at, t, nullptr});
        lastStart = at;
        duration = std::max(duration, at + t->FiniteDuration());
    }

    void KillWithTarget(const GameObject* go) override {
        TweenCore::KillWithTarget(go);
        for (auto& i : items)
            if (i.tween) i.tween->KillWithTarget(go);
    }

protected:
    void Render(float cycleTime, bool backward) override {
        float now = backward ? duration - cycleTime : cycleTime;
        for (auto& item : items) {
            if (!item.tween) {
                // The span excludes the last shown time, so a callback does not repeat on the next
                // frame; shown_ starts at -1 so that one at time 0 fires too.
                if (!backward && shown_ < item.at && item.at <= now) item.callback();
                continue;
            }
            TweenCore& t = *item.tween;
            if (t.killed) continue;
            float local = now - item.at;
            if (local + 1e-5f < t.delay && !t.started()) continue;  // not reached yet
            // When time runs back before a started child, it is held at its delay, which shows its
            // start value.
            local = std::max(local, t.delay);
            bool ended = t.Goto(local);
            // Goto returns true on each frame past the end; finished keeps onComplete to one run
            // until the child plays again.
            if (ended && !t.finished) {
                t.finished = true;
                if (t.onComplete) t.onComplete();
            } else if (!ended) {
                t.finished = false;
            }
        }
        shown_ = now;
    }

    void OnCycleRestart() override {
        // Goes backwards so that the earliest start value is written last: after scaling 1 to 1.2
        // and back to 1, the rewinds write 1.2, then 1.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween) it->tween->Rewind();
        shown_ = -1;
    }

private:
    float shown_ = -1;  // timeline position last shown; callbacks fire when passed going forward
};

SequenceCore* Core(const std::shared_ptr<TweenCore>& c) {
    return static_cast<SequenceCore*>(c.get());
}
}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    RunTween(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& t) {
    if (core_) Core(core_)->Add(core_->duration, t.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (core_) Core(core_)->Add(Core(core_)->lastStart, t.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    if (core_) Core(core_)->Add(std::max(0.0f, atSeconds), t.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) core_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_ && fn) Core(core_)->items.push_back({core_->duration, nullptr, std::move(fn)});
    return *this;
}
