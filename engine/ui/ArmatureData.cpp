/*
 * Samples a bone's keys at a given time: At finds the keys on either side, eases the fraction
 * between them and blends the two poses. Times outside the keys hold the first or last pose.
 */
#include "engine/ui/ArmatureData.h"

#include <algorithm>

namespace {
float Eased(BoneKey::Ease e, float t) {
    switch (e) {
        case BoneKey::Ease::Linear:
            return t;
        case BoneKey::Ease::In:
            return t * t;
        case BoneKey::Ease::Out:
            return 1 - (1 - t) * (1 - t);
        default:
            return t * t * (3 - 2 * t);
    }
}

BonePose Mix(const BonePose& a, const BonePose& b, float t) {
    BonePose p;
    p.position = a.position + (b.position - a.position) * t;
    // Blended as a plain number, so 350 to 10 degrees turns back through 180 rather than across 0.
    p.rotation = a.rotation + (b.rotation - a.rotation) * t;
    p.scale = a.scale + (b.scale - a.scale) * t;
    p.alpha = a.alpha + (b.alpha - a.alpha) * t;
    return p;
}
}  // namespace

BonePose BoneTrack::At(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Keys at 1 s and 3 s sampled at 1.5 s give 0.25, which Ease::In turns into 0.0625.
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return Mix(keys[i - 1].pose, keys[i].pose, Eased(keys[i].ease, std::clamp(u, 0.0f, 1.0f)));
        }
    }
    return keys.back().pose;
}

const AnimationData* ArmatureData::Find(const std::string& animation) const {
    for (const AnimationData& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}
