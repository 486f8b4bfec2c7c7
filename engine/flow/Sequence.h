#pragma once
#include <functional>

#include "engine/flow/Tween.h"

// Tweens laid out on one timeline and played as one tween (delay, loops, target, callbacks and
// kill apply to the whole). A tween added to a sequence is played by it from then on.
//     Sequence s = Sequence::Create();
//     s.Append(DOScale(t, 1.2f, 0.1f)).Append(DOScale(t, 1.0f, 0.1f)).AppendCallback([] { ... });
class Sequence : public Tween {
public:
    static Sequence Create();

    // After everything so far.
    Sequence& Append(const Tween& t);
    // At the start of the last appended (or joined) tween.
    Sequence& Join(const Tween& t);
    // At an absolute time on the timeline.
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

private:
    using Tween::Tween;
};
