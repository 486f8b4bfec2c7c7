/*
 * Finds which font face can draw a character, measures it and turns it into a coverage bitmap
 * through FreeType. Lookup picks the face and returns a GlyphRef, which Advance, Kerning and
 * Rasterize take together with a pixel size. FreeType keeps one current size and transform per
 * face, so these calls share that state: they set the size before asking for a glyph, and
 * Rasterize puts the transform back. Faces stay open until the singleton is destroyed, so the raw
 * face pointers in GlyphRefs hold until then.
 */
#include "engine/render/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/platform/Debug.h"

struct FontFace {
    FT_Face face = nullptr;
    std::string path;
    int currentSize = 0;
    bool hasKerning = false;
};

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Packs boldness into bit 0, the size from bit 1, the glyph from bit 12 and the face above: size
// 32 in bold gives 32 * 2 + 1 = 65 in the low bits.
uint64_t AdvanceKey(const FontFace* f, uint32_t glyph, int px, bool bold) {
    return (reinterpret_cast<uintptr_t>(f) << 24) ^ (static_cast<uint64_t>(glyph) << 12) ^
           (static_cast<uint64_t>(px) << 1) ^ (bold ? 1u : 0u);
}
}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::unique_ptr<FontFace> regular, bold;
    std::vector<std::unique_ptr<FontFace>> fallbacks;
    bool fallbacksOpened = false;
    std::unordered_map<uint64_t, float> advances;

    std::unique_ptr<FontFace> Open(const std::string& path) {
        // A missing file returns null without a warning, since the lists name places that may be
        // absent; a file that exists but does not open is logged.
        if (!library || !std::filesystem::exists(path)) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            Debug::LogWarning("Font: cannot open " + path);
            return nullptr;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        auto f = std::make_unique<FontFace>();
        f->face = face;
        f->path = path;
        f->hasKerning = FT_HAS_KERNING(face);
        return f;
    }
    void OpenFallbacks() {
        if (fallbacksOpened) return;
        // Set even if nothing is found, so later unknown characters do not search the disk again.
        fallbacksOpened = true;
        for (const std::string& p : FallbackFontPaths())
            if (auto f = Open(p)) fallbacks.push_back(std::move(f));
    }
    static void Size(FontFace* f, int px) {
        if (f->currentSize == px) return;
        FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(px));
        f->currentSize = px;
    }
};

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        Debug::LogWarning("Font: FreeType did not start; texts are not drawn");
        return;
    }
    impl_->regular = impl_->Open(MainFontPath(false));
    impl_->bold = impl_->Open(MainFontPath(true));
    if (!impl_->regular) {
        // Without the main font the first fallback that opens takes its place, and leaves the list
        // so Lookup does not search it twice.
        impl_->OpenFallbacks();
        if (!impl_->fallbacks.empty()) {
            impl_->regular = std::move(impl_->fallbacks.front());
            impl_->fallbacks.erase(impl_->fallbacks.begin());
        } else {
            Debug::LogWarning("Font: " + MainFontPath(false) +
                              " not found (fonts-dejavu-core); texts are not drawn");
        }
    }
}

FontLibrary::~FontLibrary() {
    // FontFace has no destructor that closes its face, so it is done here, before
    // FT_Done_FreeType, which would itself free faces still open.
    auto close = [](std::unique_ptr<FontFace>& f) {
        if (f && f->face) FT_Done_Face(f->face);
        f.reset();
    };
    close(impl_->regular);
    close(impl_->bold);
    for (auto& f : impl_->fallbacks) close(f);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::string FontLibrary::MainFontPath(bool bold) {
    return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

std::vector<std::string> FontLibrary::FallbackFontPaths() {
    return {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
}

bool FontLibrary::available() const {
    return impl_->regular != nullptr;
}

// Glyph index 0 means a face lacks the character, so the tests fall through: for bold the order is
// bold face, regular face thickened, then fallbacks thickened.
GlyphRef FontLibrary::Lookup(char32_t cp, bool bold) {
    FontFace* main = bold && impl_->bold ? impl_->bold.get() : impl_->regular.get();
    if (!main) return {};
    bool synthetic = bold && !impl_->bold;
    if (FT_UInt gi = FT_Get_Char_Index(main->face, cp)) return {main, gi, synthetic};
    if (bold && impl_->regular) {
        if (FT_UInt gi = FT_Get_Char_Index(impl_->regular->face, cp)) return {impl_->regular.get(), gi, true};
    }
    impl_->OpenFallbacks();
    for (auto& f : impl_->fallbacks)
        if (FT_UInt gi = FT_Get_Char_Index(f->face, cp)) return {f.get(), gi, bold};
    // Nothing has it: the main face's missing-glyph box.
    return {main, 0, synthetic};
}

LineMetrics FontLibrary::Metrics(int px, bool bold) {
    FontFace* f = bold && impl_->bold ? impl_->bold.get() : impl_->regular.get();
    // Without a font, estimates in proportion to the size keep layout working: 100 pixels gives
    // 93, 24 and 117.
    if (!f) return {px * 0.93f, px * 0.24f, px * 1.17f};
    Impl::Size(f, px);
    const FT_Size_Metrics& m = f->face->size->metrics;
    // FreeType reports 26.6 fixed point with the descender negative: 1920 is 30 pixels, and a
    // descender of -480 becomes 7.5.
    return {m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
}

float FontLibrary::Advance(const GlyphRef& g, int px) {
    if (!g.face) return px * 0.55f;
    uint64_t key = AdvanceKey(g.face, g.index, px, g.emboldened);
    if (auto it = impl_->advances.find(key); it != impl_->advances.end()) return it->second;
    Impl::Size(g.face, px);
    float adv = px * 0.55f;
    if (FT_Load_Glyph(g.face->face, g.index, FT_LOAD_TARGET_LIGHT) == 0) {
        // Thickening changes the advance, so it comes before the advance is read.
        if (g.emboldened) FT_GlyphSlot_Embolden(g.face->face->glyph);
        adv = g.face->face->glyph->advance.x / 64.0f;
    }
    impl_->advances.emplace(key, adv);
    return adv;
}

float FontLibrary::Kerning(const GlyphRef& l, const GlyphRef& r, int px) {
    // Glyph indices mean something only within their own face, so a pair from two faces gets no
    // kerning.
    if (!l.face || l.face != r.face || !l.face->hasKerning) return 0;
    Impl::Size(l.face, px);
    FT_Vector k{};
    if (FT_Get_Kerning(l.face->face, l.index, r.index, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return k.x / 64.0f;
}

GlyphBitmap FontLibrary::Rasterize(const GlyphRef& g, int px, bool italic) {
    GlyphBitmap out;
    if (!g.face) return out;
    Impl::Size(g.face, px);
    FT_Face face = g.face->face;
    if (italic) {
        // In 16.16 fixed point 0x3800 is 0.21875: a point 16 pixels above the baseline moves 3.5
        // pixels right.
        FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};  // leans about 12 degrees
        FT_Set_Transform(face, &shear, nullptr);
    }
    FT_Error err = FT_Load_Glyph(face, g.index, FT_LOAD_TARGET_LIGHT | (italic ? FT_LOAD_NO_HINTING : 0));
    // Reset before the error check, or a failed load would leave the face slanted for later calls.
    if (italic) FT_Set_Transform(face, nullptr, nullptr);
    if (err != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    if (g.emboldened) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row because pitch, the byte step between rows, can differ from the width.
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        // One-bit bitmaps hold eight pixels a byte, leftmost in the high bit: x = 10 reads byte 1
        // with mask 0x20.
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<size_t>(y) * out.width + x] =
                    (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
        }
    }
    return out;
}
