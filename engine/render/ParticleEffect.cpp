/*
 * Builds live objects from a recipe it leaves unchanged, so one effect can be instantiated
 * repeatedly.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

GameObject* ParticleEffect::Instantiate(Transform* parent) const {
    GameObject* root = GameObject::Create(name, parent);
    for (const Layer& layer : layers) {
        GameObject* child = GameObject::Create(layer.name, root->transform());
        // Relative to the root, so moving the root carries the layers along.
        child->transform()->SetLocalPosition(layer.offset);
        child->AddComponent<ParticleSystem>(layer.settings);
    }
    return root;
}
