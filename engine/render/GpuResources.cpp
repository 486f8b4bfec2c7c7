#include "engine/render/GpuResources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr long kUnusedFrames = 600;  // about ten seconds at 60 frames a second

// Interleaved layout of the vertex buffer. The field order must match the attribute offsets set in
// Upload: position at location 0, normal at 1, uv at 2.
struct MeshVertex {
    Vector3 pos;
    Vector3 normal;
    Vector2 uv;
};

// The cross product is left unnormalized: its length is twice the triangle's area, which Upload
// uses as a weight.
Vector3 FaceCross(const Mesh& m, size_t t) {
    const Vector3& a = m.vertices[m.indices[t]];
    const Vector3& b = m.vertices[m.indices[t + 1]];
    const Vector3& c = m.vertices[m.indices[t + 2]];
    return Vector3::Cross(b - a, c - a);
}

bool ValidIndices(const Mesh& m) {
    return std::all_of(m.indices.begin(), m.indices.end(), [&](uint32_t i) { return i < m.vertices.size(); });
}

// The next mipmap level of a w x h RGBA8 picture: each pixel the mean of a 2 x 2 block (an odd
// last row or column pairs with itself).
void HalveImage(const uint8_t* src, int w, int h, std::vector<uint8_t>& out) {
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    out.resize(static_cast<size_t>(hw) * hh * 4);
    for (int y = 0; y < hh; ++y) {
        const uint8_t* r0 = src + static_cast<size_t>(2 * y) * w * 4;
        const uint8_t* r1 = src + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * 4;
        uint8_t* d = &out[static_cast<size_t>(y) * hw * 4];
        for (int x = 0; x < hw; ++x) {
            const int a = 2 * x * 4, b = std::min(2 * x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                d[x * 4 + c] = static_cast<uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
}
// Levels of a full mipmap chain down to 1 x 1.
int MipLevels(int w, int h) {
    int levels = 1;
    for (int side = std::max(w, h); side > 1; side /= 2) ++levels;
    return levels;
}
}  // namespace

GpuResources::~GpuResources() {
    for (auto& [h, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [h, t] : textures_) glDeleteTextures(1, &t.id);
}

const GpuMesh* GpuResources::Mesh(const ::Mesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.size() < 3) return nullptr;
    auto it = meshes_.find(mesh.gpuHandle);
    // A number can lead to nothing after a sweep, or to an entry made for another mesh. Either way
    // this mesh gets a fresh number and entry. The owner pointer is only compared, never followed,
    // because that mesh may be gone.
    if (it == meshes_.end() || it->second.owner != &mesh) {
        mesh.gpuHandle = nextHandle_++;
        it = meshes_.emplace(mesh.gpuHandle, GpuMesh{}).first;
        it->second.owner = &mesh;
    }
    GpuMesh& g = it->second;
    if (g.vao == 0 || g.version != mesh.version) Upload(g, mesh);
    g.lastUsed = frame_;
    // The pointer goes into the map and holds until EndFrame() erases the entry; adding other
    // meshes does not move it.
    return g.indexCount > 0 ? &g : nullptr;
}

void GpuResources::Upload(GpuMesh& g, const ::Mesh& mesh) {
    g.version = mesh.version;
    mesh.gpuVersion = mesh.version;
    if (!ValidIndices(mesh)) {
        g.indexCount = 0;
        return;
    }
    size_t n = mesh.vertices.size();
    size_t triangles = mesh.indices.size() / 3 * 3;
    std::vector<MeshVertex> verts(n);
    bool haveNormals = mesh.normals.size() == n;
    std::vector<Vector3> normals(n);
    if (haveNormals) {
        normals = mesh.normals;
    } else {
        // Smooth normals from the faces, taking the winding as the outside.
        for (size_t t = 0; t < triangles; t += 3) {
            Vector3 c = FaceCross(mesh, t);
            for (int k = 0; k < 3; ++k) normals[mesh.indices[t + k]] += c;
        }
        for (Vector3& v : normals) v = v.normalized();
    }
    // Which way the triangles turn relative to their normals decides the culled side.
    double agreement = 0;
    for (size_t t = 0; t < triangles; t += 3) {
        Vector3 c = FaceCross(mesh, t);
        Vector3 nsum = normals[mesh.indices[t]] + normals[mesh.indices[t + 1]] + normals[mesh.indices[t + 2]];
        agreement += Vector3::Dot(c, nsum);
    }
    // Seen on our screen (x right, y up, looking down +z) a face whose cross product points at
    // the eye turns clockwise.
    g.frontFacesClockwise = agreement >= 0;
    g.patches = HighlightCull::Build(mesh.vertices, normals, mesh.indices, g.frontFacesClockwise);

    Vector3 lo = mesh.vertices[0], hi = mesh.vertices[0];
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        verts[i] = {p, normals[i], i < mesh.uv.size() ? mesh.uv[i] : Vector2{}};
    }
    g.boundsCenter = (lo + hi) * 0.5f;
    g.boundsRadius = (hi - lo).magnitude() * 0.5f;
    g.topY = hi.y;
    g.boundsMin = lo;
    g.boundsMax = hi;

    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(sizeof(Vector3)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(2 * sizeof(Vector3)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(triangles);
}

GLuint GpuResources::Texture(const Texture2D& texture) {
    // Four bytes a pixel: a 2 x 2 texture needs at least 16. A shorter buffer would make
    // glTexImage2D read past its end.
    if (texture.width() <= 0 || texture.height() <= 0 ||
        texture.pixels().size() < static_cast<size_t>(texture.width()) * texture.height() * 4)
        return 0;
    auto it = textures_.find(texture.gpuHandle);
    if (it == textures_.end() || it->second.owner != &texture) {
        texture.gpuHandle = nextHandle_++;
        it = textures_.emplace(texture.gpuHandle, GpuTexture{}).first;
        it->second.owner = &texture;
    }
    GpuTexture& g = it->second;
    if (g.id == 0 || g.version != texture.version) Upload(g, texture);
    g.lastUsed = frame_;
    return g.id;
}

void GpuResources::Upload(GpuTexture& g, const Texture2D& t) {
    // The storage of every level is made at once, at its final size: levels given one by one are
    // gathered into one allocation at the first draw, a copy of the whole picture on a software
    // rasterizer. A picture that changed size or mipmapping needs new storage, so a new texture.
    const int levels = t.mipmaps ? MipLevels(t.width(), t.height()) : 1;
    if (g.id != 0 && (g.width != t.width() || g.height != t.height() || g.levels != levels)) {
        glDeleteTextures(1, &g.id);
        g.id = 0;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (g.id == 0) {
        glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, t.width(), t.height());
        g.width = t.width();
        g.height = t.height();
        g.levels = levels;
    } else {
        glBindTexture(GL_TEXTURE_2D, g.id);
    }
    g.version = t.version;
    t.gpuVersion = t.version;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    t.pixels().data());
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (t.mipmaps) {
        // The smaller levels are averaged here rather than by glGenerateMipmap: a software
        // rasterizer makes those with draws whose shaders it must compile first, a good part of
        // a game's start.
        std::vector<uint8_t> level, next;
        const uint8_t* src = t.pixels().data();
        int w = t.width(), h = t.height();
        for (GLint l = 1; l < levels; ++l) {
            HalveImage(src, w, h, next);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
            level.swap(next);
            src = level.data();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (anisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

void GpuResources::EndFrame() {
    ++frame_;
    // Sweeps only every 120th frame. A copy last used in frame 0 survives the sweep at 600, since
    // its age must exceed 600, and goes at 720. If its owner is drawn again, the lookup misses and
    // it is uploaded anew.
    if (frame_ % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
