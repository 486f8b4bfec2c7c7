/*
 * Moves its object through the keyed poses as scaled time passes. Play restarts the clock and
 * shows the first pose, then Update advances it and Show blends the two keys around that time. A
 * clip of fewer than two keys ends inside Play.
 */
#include "bowling/CameraAnimation.h"

#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

void CameraAnimation::Play() {
    elapsed_ = 0;
    playing_ = true;
    Show(0);
    if (keys.size() < 2) {
        playing_ = false;
        if (onEnd) onEnd();
    }
}

void CameraAnimation::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime;
    Show(elapsed_);
    if (elapsed_ < length()) return;
    // Cleared before the callback, so onEnd can call Play again and the new run is kept.
    playing_ = false;
    if (onEnd) onEnd();
}

void CameraAnimation::Show(float t) {
    if (keys.empty()) return;
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    if (i >= keys.size() || t <= keys.front().time) {
        const Key& k = t <= keys.front().time ? keys.front() : keys.back();
        transform->SetPosition(k.position);
        transform->SetEulerAngles(k.eulerAngles);
        return;
    }
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 0 and 2 s with t = 0.5 give 0.25 before easing.
    const float f = Evaluate(ease, span > 0 ? (t - a.time) / span : 1.0f);
    transform->SetPosition(a.position + (b.position - a.position) * f);
    transform->SetRotation(
        Quaternion::Slerp(Quaternion::Euler(a.eulerAngles), Quaternion::Euler(b.eulerAngles), f));
}
