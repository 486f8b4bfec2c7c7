/*
 * Tracks enabled renderers in one shared list and settles which mesh and material each one uses.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/EnabledList.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"

namespace {
EnabledList<MeshRenderer>& Renderers() {
    static EnabledList<MeshRenderer> list;
    return list;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    Renderers().Remove(this);
}
void MeshRenderer::OnEnable() {
    Renderers().Add(this);
}
void MeshRenderer::OnDisable() {
    Renderers().Remove(this);
}

// The copy takes the place of sharedMaterial, so that field then holds this renderer's own
// material, or a default one if none was set. The copy's slots still point at the same textures.
Material* MeshRenderer::material() {
    if (!ownsCopy_) {
        sharedMaterial =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsCopy_ = true;
    }
    return sharedMaterial.get();
}

const Mesh* MeshRenderer::drawnMesh() const {
    if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) return f->mesh.get();
    return mesh.get();
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    return Renderers().items();
}
