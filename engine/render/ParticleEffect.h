#pragma once
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"

class GameObject;
class Transform;

// A recipe for an effect object: one emitter per layer (a flame's core, its sparks, its smoke)
// under one root. Effects are loaded by resource path and instantiated where they show.
class ParticleEffect {
public:
    struct Layer {
        std::string name;
        ParticleSettings settings;
        Vector3 offset;
    };
    std::string name;
    std::vector<Layer> layers;

    // The root object (named after the effect) with a child per layer, under `parent` when given.
    GameObject* Instantiate(Transform* parent = nullptr) const;
};
