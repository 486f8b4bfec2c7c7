#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/render/Material.h"
#include "engine/runtime/Component.h"

// Draws a mesh (its object's MeshFilter, else its own `mesh`) with a material at the object's
// transform. Switching the component off hides the object without touching it otherwise.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;
    std::shared_ptr<Mesh> mesh;
    // Shows in lacquered floors (mirror materials) when it stands above them. Worth turning off for
    // a large surface high above the floor (a ceiling): its reflection is faint and costs as much
    // drawing as the floor itself.
    bool reflected = true;

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own copy of the shared material, made on first use (changes to it touch
    // only this renderer).
    Material* material();
    const Mesh* drawnMesh() const;

    static const std::vector<MeshRenderer*>& enabledRenderers();

private:
    bool ownsCopy_ = false;
};
