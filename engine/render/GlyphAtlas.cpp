/*
 * Rasterizes glyphs on first request and packs them left to right, in rows, into one
 * single-channel texture, remembering where they went. BeginFrame must run with a current GL
 * context before the frame's first Find, since it creates the texture. A full atlas is emptied
 * there and not in Find, so texture coordinates handed out earlier in a frame keep pointing at
 * their own glyphs.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Debug.h"

namespace {
// Every glyph is written with a clear border this wide, so filtering never picks up a neighbour
// and the texture never needs clearing.
constexpr int kPad = 1;
}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as (1, 1, 1, coverage) so the UI's one shader draws text too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

// faceIds_ survives, so faces keep their numbers; clearing glyphs_ ends the life of pointers Find
// returned.
void GlyphAtlas::Reset() {
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (!texture_) Create();
    if (full_) {
        Debug::Log("GlyphAtlas: full, starting over");
        Reset();
    }
}

const AtlasGlyph* GlyphAtlas::Find(const GlyphRef& g, int px, bool italic) {
    if (!g.face) return nullptr;
    auto [fit, added] = faceIds_.emplace(g.face, static_cast<uint32_t>(faceIds_.size()));
    // The fields stay apart while px is below 16384 and the face number below 65536: face 1, index
    // 5, 20 px italic gives 1 << 48, 5 << 16 and 80 + 2 in the low bits.
    uint64_t key = (static_cast<uint64_t>(fit->second) << 48) ^ (static_cast<uint64_t>(g.index) << 16) ^
                   (static_cast<uint64_t>(px) << 2) ^ (italic ? 2u : 0u) ^ (g.emboldened ? 1u : 0u);
    // Width 0 marks a blank glyph, such as a space, kept so that it is not rasterized again.
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.width > 0 ? &it->second : nullptr;
    if (full_) return nullptr;
    GlyphBitmap bm = FontLibrary::Get().Rasterize(g, px, italic);
    AtlasGlyph a;
    if (bm.width > 0 && bm.height > 0) {
        const int w = bm.width + 2 * kPad, h = bm.height + 2 * kPad;
        // Leaves full_ alone, as starting over would not make room for this glyph.
        if (w > kSize || h > kSize) return nullptr;
        if (penX_ + w > kSize) {
            penX_ = 0;
            penY_ += rowHeight_;
            rowHeight_ = 0;
        }
        // Glyphs already stored are still found after this; new ones return null until the next
        // BeginFrame.
        if (penY_ + h > kSize) {
            full_ = true;
            return nullptr;
        }
        std::vector<uint8_t> block(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < bm.height; ++y)
            std::copy_n(&bm.coverage[static_cast<size_t>(y) * bm.width], bm.width,
                        &block[static_cast<size_t>(y + kPad) * w + kPad]);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Rows are w bytes with no padding; under the default alignment of 4, a 13 byte row would
        // be read as 16 and the glyph would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, block.data());
        a.width = bm.width;
        a.height = bm.height;
        a.left = bm.left;
        a.top = bm.top;
        // The rectangle leaves out the border, matching the width and height given.
        a.u0 = static_cast<float>(penX_ + kPad) / kSize;
        a.v0 = static_cast<float>(penY_ + kPad) / kSize;
        a.u1 = static_cast<float>(penX_ + kPad + bm.width) / kSize;
        a.v1 = static_cast<float>(penY_ + kPad + bm.height) / kSize;
        penX_ += w;
        rowHeight_ = std::max(rowHeight_, h);
    }
    auto& stored = glyphs_[key] = a;
    return stored.width > 0 ? &stored : nullptr;
}
