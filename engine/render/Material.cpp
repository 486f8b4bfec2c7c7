/*
 * Keeps each texture with its tiling in a map of named slots. Setters create a slot on first use,
 * while getters only look one up and fall back to no texture, scale one and offset zero, so
 * reading never adds slots.
 */
#include "engine/render/Material.h"

void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture) {
    slots_[slot].texture = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second.texture;
}

bool Material::HasTexture(const std::string& slot) const {
    return GetTexture(slot) != nullptr;
}

void Material::SetTextureScale(const std::string& slot, Vector2 scale) {
    slots_[slot].scale = scale;
}

void Material::SetTextureOffset(const std::string& slot, Vector2 offset) {
    slots_[slot].offset = offset;
}

Vector2 Material::GetTextureScale(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? Vector2::one() : it->second.scale;
}

Vector2 Material::GetTextureOffset(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? Vector2::zero() : it->second.offset;
}

// The pointer is borrowed from the slot and does not keep the texture alive once the slot's
// texture is replaced.
const Texture2D* Material::surfaceTexture() const {
    auto it = slots_.find(surfaceSlot);
    return it == slots_.end() ? nullptr : it->second.texture.get();
}
