#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/assets/Mesh.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"
#include "engine/render/HighlightCull.h"

// From the anisotropic filtering extension, which most GLES 3 drivers have.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

// A mesh as the GPU holds it.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vector3 boundsCenter;  // local bounding sphere
    float boundsRadius = 0;
    float topY = 0;                   // highest local y (a floor's surface)
    Vector3 boundsMin, boundsMax;     // local box
    bool frontFacesClockwise = true;  // winding of the outside as seen on the screen
    HighlightCull::Patches patches;   // where its highlight may show
    const Mesh* owner = nullptr;
    uint32_t version = 0;
    long lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0, levels = 0;  // of the storage
    const Texture2D* owner = nullptr;
    uint32_t version = 0;
    long lastUsed = 0;
};

// Uploads meshes and textures on first use and again when their version changes. A CPU object
// keeps the number of its GPU copy; copies nobody drew for a while are freed, which is how the
// GPU side of a destroyed mesh or texture goes.
class GpuResources {
public:
    GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;
    ~GpuResources();

    const GpuMesh* Mesh(const ::Mesh& mesh);
    GLuint Texture(const Texture2D& texture);
    // Once a frame: counts frames and frees copies unused for long.
    void EndFrame();
    void SetAnisotropy(float a) { anisotropy_ = a; }

private:
    void Upload(GpuMesh& g, const ::Mesh& mesh);
    void Upload(GpuTexture& g, const Texture2D& texture);

    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, GpuTexture> textures_;
    uint32_t nextHandle_ = 1;
    long frame_ = 0;
    float anisotropy_ = 0;
};
