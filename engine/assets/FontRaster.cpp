/*
 * Sets UTF-8 text on a FreeType face and draws it into a coverage mask. Measure and Render both
 * lay the line out through SetLine, so equal arguments give equal sizes; Render then strokes,
 * rasterises and merges the glyphs. Shared opens the fonts and keeps them for the whole run. Size
 * and shear are state of the face itself, so both methods hold the font's mutex from layout until
 * the transform is reset.
 */
#include "engine/assets/FontRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/platform/Debug.h"

struct FontRaster::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    mutable std::mutex mutex;  // FreeType faces are not safe to share between threads
};

namespace {
// Malformed input is dropped, not replaced: a bad lead byte, or a sequence cut off by the end of
// the string, skips one byte, and a sequence with a wrong continuation byte is skipped whole.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || (n > 0 && i + n >= s.size())) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. For E2 82
        // AC, n is 2 and cp goes 0x2, 0x82, 0x20AC.
        uint32_t cp = n == 0 ? c : c & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += n + 1;
        if (ok) out.push_back(cp);
    }
    return out;
}
}  // namespace

FontRaster::~FontRaster() {
    if (!impl_) return;
    // FT_Done_FreeType also destroys the faces still open in its library, so the face has to be
    // released first.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

std::string FontRaster::SystemFont(const std::string& file) {
    return "/usr/share/fonts/truetype/dejavu/" + file;
}

FontRaster* FontRaster::Shared(const std::string& path) {
    static std::mutex m;
    static std::map<std::string, std::unique_ptr<FontRaster>> fonts;
    std::lock_guard lock(m);
    auto it = fonts.find(path);
    if (it != fonts.end()) return it->second.get();
    std::unique_ptr<FontRaster> f(new FontRaster);
    f->impl_ = std::make_unique<Impl>();
    if (FT_Init_FreeType(&f->impl_->lib) != 0 ||
        FT_New_Face(f->impl_->lib, path.c_str(), 0, &f->impl_->face) != 0) {
        Debug::LogWarning("FontRaster: cannot open font " + path);
        f.reset();
    }
    FontRaster* raw = f.get();
    // A failed open is stored as null too, so that path is not tried or logged again. Entries are
    // not erased, which keeps the returned pointer valid.
    fonts[path] = std::move(f);
    return raw;
}

namespace {
struct Placed {
    FT_Glyph glyph;
    float penX;
};

// One line of text set on the face at its current size and slant: its glyphs (owned by the
// caller) and the size of the mask that holds it.
struct Line {
    std::vector<Placed> glyphs;
    float leftRoom = 0;
    float baseline = 0;
    int width = 1, height = 1;
};

// Leaves the size and shear set on the face. The caller must hold the mutex, free the returned
// glyphs and reset the transform.
Line SetLine(FT_Face face, const std::string& utf8, float pixelSize, float slant, float tracking, int pad) {
    // Sizes are in 1/64 point, and at 72 dpi a point is one pixel: 20 pixels are passed as 1280.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize * 64.0f), 72, 72);
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(slant * 0x10000), 0, 0x10000};
    FT_Set_Transform(face, &shear, nullptr);

    float ascender = face->size->metrics.ascender / 64.0f;
    float descender = -face->size->metrics.descender / 64.0f;
    Line line;
    float pen = 0;
    FT_UInt prev = 0;
    bool kerning = FT_HAS_KERNING(face);
    for (uint32_t cp : DecodeUtf8(utf8)) {
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        if (kerning && prev && gi) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0f;
        }
        // A glyph that fails to load is left out without an advance, and prev stays on the last
        // one placed.
        if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING) != 0) continue;
        FT_Glyph g = nullptr;
        if (FT_Get_Glyph(face->glyph, &g) != 0) continue;
        line.glyphs.push_back({g, pen});
        pen += face->glyph->advance.x / 64.0f + tracking;
        prev = gi;
    }
    // Tracking belongs between letters, so the gap after the last glyph is taken back: three
    // glyphs have two gaps.
    if (!line.glyphs.empty()) pen -= tracking;

    // Sheared tops lean one way and descenders the other; both need room.
    line.leftRoom = slant > 0 ? slant * descender : -slant * ascender;
    // With slant 0.2, ascender 20 and descender 5, the line gets 1 pixel on the left and 4 on the
    // right.
    float rightRoom = slant > 0 ? slant * ascender : -slant * descender;
    line.width = std::max(static_cast<int>(std::ceil(pen + line.leftRoom + rightRoom)) + 2 * pad, 1);
    line.height = std::max(static_cast<int>(std::ceil(ascender + descender)) + 2 * pad, 1);
    line.baseline = pad + ascender;
    return line;
}
}  // namespace

std::pair<int, int> FontRaster::Measure(const std::string& utf8, float pixelSize, float slant, float tracking,
                                        int pad) const {
    std::lock_guard lock(impl_->mutex);
    Line line = SetLine(impl_->face, utf8, pixelSize, slant, tracking, pad);
    for (Placed& p : line.glyphs) FT_Done_Glyph(p.glyph);
    FT_Set_Transform(impl_->face, nullptr, nullptr);
    return {line.width, line.height};
}

AlphaMask FontRaster::Render(const std::string& utf8, float pixelSize, float stroke, float slant,
                             float tracking, int pad) const {
    std::lock_guard lock(impl_->mutex);
    FT_Face face = impl_->face;
    Line line = SetLine(face, utf8, pixelSize, slant, tracking, pad);
    std::vector<Placed>& glyphs = line.glyphs;
    const float leftRoom = line.leftRoom;
    const float baseline = line.baseline;
    AlphaMask mask(line.width, line.height);

    FT_Stroker stroker = nullptr;
    if (stroke > 0) {
        FT_Stroker_New(impl_->lib, &stroker);
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(stroke * 64.0f), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    for (Placed& p : glyphs) {
        FT_Glyph g = p.glyph;
        // Takes the outside border, which gives a grown solid letter rather than a ring. The final
        // 1 destroys the old glyph, so from here on g is valid and p.glyph is not.
        if (stroker && g->format == FT_GLYPH_FORMAT_OUTLINE) FT_Glyph_StrokeBorder(&g, stroker, 0, 1);
        // The fractional pen position goes into the rendering so letters keep their exact spacing.
        float ox = pad + p.penX + leftRoom;
        // At ox = 12.25 the glyph is rendered 16/64 of a pixel to the right, and the whole 12 goes
        // into left.
        FT_Vector origin{static_cast<FT_Pos>((ox - std::floor(ox)) * 64.0f), 0};
        if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, &origin, 1) == 0) {
            auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
            const FT_Bitmap& bm = bg->bitmap;
            int left = static_cast<int>(std::floor(ox)) + bg->left;
            // FreeType measures top upwards from the baseline while mask rows run down: baseline
            // 22 and top 15 start at row 7.
            int top = static_cast<int>(std::lround(baseline)) - bg->top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                for (unsigned col = 0; col < bm.width; ++col) {
                    int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
                    // The mask size ignores the stroke, so a stroke wider than the padding can be
                    // cut off here.
                    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
                    float v = bm.buffer[row * bm.pitch + col] / 255.0f;
                    float& d = mask.Ref(x, y);
                    // Neighbouring glyphs may overlap, above all when stroked; the larger coverage
                    // wins, so the result cannot exceed 1 as a sum could.
                    d = std::max(d, v);
                }
            }
        }
        FT_Done_Glyph(g);
    }
    if (stroker) FT_Stroker_Done(stroker);
    FT_Set_Transform(face, nullptr, nullptr);
    return mask;
}
