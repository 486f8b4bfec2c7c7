#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"

// How a surface is shaded.
enum class ShaderKind {
    Lit,          // lit by the directional light and the ambient, with specular and a soft sheen
    Unlit,        // texture x colour, no lighting
    Transparent,  // lit like Lit, see-through by its alpha (more opaque at grazing angles with sheen),
                  // drawn after the opaque surfaces back to front
    Additive,     // glows: added to what is behind, no depth write
    BlobShadow,   // a soft dark disc on the ground (the texture's alpha, a built-in disc if none)
};

// The look of a surface, shared by every renderer that uses it: changing a shared material
// changes all of them at once. Textures live in named slots ("_MainTex" and whatever the shader
// names); the shader samples `surfaceSlot` as the surface colour, each slot with its own tiling.
class Material {
public:
    static constexpr const char* kMainTex = "_MainTex";

    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string surfaceSlot = kMainTex)
        : shader(kind), surfaceSlot(std::move(surfaceSlot)) {}

    std::string name;
    ShaderKind shader;
    std::string surfaceSlot;
    Color color = Color::white();
    Color emission = Color::black();  // added after lighting (lamps, signs)
    float specular = 0.25f;           // strength of the light's highlight
    float smoothness = 0.5f;          // 0 broad highlight .. 1 tight, mirror-like highlight
    float sheen = 0.15f;              // reflection of the room's light at grazing angles (lacquer, gloss)
    // A flat surface that shows the objects above it mirrored (a lacquered floor), 0..1.
    float mirror = 0.0f;
    bool doubleSided = false;

    void SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(const std::string& slot) const;
    bool HasTexture(const std::string& slot) const;
    void SetTextureScale(const std::string& slot, Vector2 scale);
    void SetTextureOffset(const std::string& slot, Vector2 offset);
    Vector2 GetTextureScale(const std::string& slot) const;
    Vector2 GetTextureOffset(const std::string& slot) const;

    // The "_MainTex" slot.
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(kMainTex, std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale(kMainTex, s); }

    // The texture the shader draws the surface with, and its tiling (scale xy, offset zw).
    const Texture2D* surfaceTexture() const;
    Vector2 surfaceScale() const { return GetTextureScale(surfaceSlot); }
    Vector2 surfaceOffset() const { return GetTextureOffset(surfaceSlot); }

private:
    struct Slot {
        std::shared_ptr<Texture2D> texture;
        Vector2 scale = Vector2::one();
        Vector2 offset;
    };
    std::map<std::string, Slot> slots_;
};
