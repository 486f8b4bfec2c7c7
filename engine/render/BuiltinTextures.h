#pragma once
#include "engine/assets/Texture2D.h"

enum class ParticleShape;

// Small sprites the renderer draws with when a material or an effect names none: the particle
// shapes, the soft disc of a blob shadow, plain white. Made in code on first use, kept for the run.
class BuiltinTextures {
public:
    static const Texture2D* Particle(ParticleShape shape);
    static const Texture2D* ShadowDisc();
    static const Texture2D* White();
};
