/*
 * Folds the state a frame is drawn from into one running hash: the size, then cameras, mesh
 * renderers, live particles and the 2D overlay. The order of feeding matters, since each byte is
 * mixed into the value left by those before it. Meshes and textures go in by address together with
 * their version number, so one changed in place alters the result once its version moves.
 */
#include "engine/render/FrameSignature.h"

#include <cstring>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Transform.h"

namespace {
// FNV-1a over bytes.
struct Hash {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of v, so a pointer counts by address; strings go through Text, as their
    // object bytes need not hold the characters.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // Length first, so that "ab" then "c" differs from "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Pose(const Transform* t) {
        Add(t->position());
        Add(t->rotation());
        Add(t->lossyScale());
    }
    void Texture(const Texture2D* t) {
        Add(t);
        if (t) Add(t->version);
    }
};
}  // namespace

uint64_t FrameSignature::Of(int width, int height, const DrawList2D& overlay) {
    Hash h;
    h.Add(width);
    h.Add(height);
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->isActiveAndEnabled()) continue;
        h.Pose(cam->transform);
        h.Add(cam->fieldOfView);
        h.Add(cam->backgroundColor);
    }
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        h.Add(r);
        h.Pose(r->transform);
        h.Add(r->mesh.get());
        if (r->mesh) h.Add(r->mesh->version);
        const Material* m = r->sharedMaterial.get();
        h.Add(m);
        if (!m) continue;
        h.Add(m->color);
        h.Add(m->emission);
        h.Texture(m->mainTexture().get());
        h.Add(m->mainTextureScale());
        if (!m->surfaceSlot.empty()) h.Texture(m->GetTexture(m->surfaceSlot).get());
    }
    // Keeps counting across calls, so frames with live particles feed in different numbers; one
    // live system is enough, hence the break.
    static uint64_t liveParticleFrames = 0;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0) {
            h.Add(++liveParticleFrames);
            break;
        }
    }

    h.Add(overlay.vertices.size());
    h.Bytes(overlay.vertices.data(), overlay.vertices.size() * sizeof(Vertex2D));
    h.Bytes(overlay.indices.data(), overlay.indices.size() * sizeof(uint32_t));
    for (const DrawCmd2D& c : overlay.commands) {
        h.Add(c.kind);
        h.Texture(c.texture);
        h.Add(c.firstIndex);
        h.Add(c.indexCount);
        h.Add(c.clipped);
        // An unused clip is left out, as it has no effect on the picture.
        if (c.clipped) h.Add(c.clip);
        if (c.kind != DrawCmd2D::Kind::Text) continue;
        const TextRun& t = c.text;
        h.Text(t.text);
        h.Add(t.fontSize);
        h.Add(t.box);
        h.Add(t.alignment);
        h.Add(t.color);
        h.Add(t.richText);
        h.Add(t.bold);
        h.Add(t.wrap);
        h.Add(t.lineSpacing);
    }
    return h.value;
}
