#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/FontLibrary.h"

// Where a glyph sits in the atlas and how to place it from the pen position.
struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
};

// Glyphs rasterized at the exact pixel size they are drawn at, packed in rows into one
// single-channel texture that samples as white with the coverage as alpha. When it fills up it
// starts over at the next frame.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // Null when the glyph is blank or does not fit this frame.
    const AtlasGlyph* Find(const GlyphRef& g, int pixelSize, bool italic);
    GLuint texture() const { return texture_; }
    void BeginFrame();

private:
    void Create();
    void Reset();

    GLuint texture_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<const FontFace*, uint32_t> faceIds_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool full_ = false;
};
