#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"

// A 2D armature as data: named bones, each showing one picture, and named animations that key
// the bones' placement, turn, scale and opacity over time.
struct BonePose {
    Vector2 position;    // in the armature's own units (canvas units for a UI armature)
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
    float alpha = 1;
};

struct BoneKey {
    enum class Ease { Linear, InOut, Out, In };
    float time = 0;  // seconds from the animation's start
    BonePose pose;
    Ease ease = Ease::InOut;  // how the pose eases in from the previous key
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;  // in time order
    BonePose At(float t) const;
};

struct AnimationData {
    std::string name;
    float duration = 1;
    // Times played when asked for the stored count; 0 repeats until stopped.
    int playTimes = 1;
    std::vector<BoneTrack> tracks;
};

struct BoneData {
    std::string name;
    std::string picture;  // resource path of the bone's picture
    BonePose rest;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // drawn in order, the first one at the back
    std::vector<AnimationData> animations;
    const AnimationData* Find(const std::string& animation) const;
};
