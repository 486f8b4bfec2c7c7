#pragma once
#include <memory>
#include <string>

#include "engine/render/ParticleEffect.h"

// The balls' particle effects: "Ball3DEffect/<name>" follows the thrown ball as a trail in the
// world, "Ball2DEffect/<name>" plays around the ball's picture on screens. The look comes from
// the name (Fire, Frost, Stardust, Toxic, Lightning, Smoke, Sparkle, Rainbow and their kin), and
// any other name gets a sparkle, so every catalogue name has an effect.
class BallEffects {
public:
    enum class Look { Fire, Ice, Stars, Toxic, Lightning, Smoke, Sparkle, Rainbow };

    // Resources loaders for both folders (any name), and templates in Prefabs for the names the
    // catalogue uses and the looks' own names.
    static void Register();
    static Look LookFor(const std::string& name);
    static std::shared_ptr<ParticleEffect> Make(const std::string& name, bool onScreen);
};
