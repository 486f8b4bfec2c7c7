#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FontFace;

// Which face draws a character, and how.
struct GlyphRef {
    FontFace* face = nullptr;
    uint32_t index = 0;       // glyph index in the face
    bool emboldened = false;  // bold asked for, the face has none: thickened when drawn
};

struct LineMetrics {
    float ascender = 0;   // above the baseline, pixels
    float descender = 0;  // below the baseline, positive
    float height = 0;     // baseline to baseline
};

// A glyph's coverage picture: `left`/`top` place its top-left corner from the pen position on
// the baseline (y up).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;  // width x height, row 0 on top
};

// The game's fonts through FreeType: DejaVu Sans (regular and bold) first, then the first
// CJK-capable font found on the machine for characters DejaVu lacks. Metrics only need FreeType,
// so text can be measured headless. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Get();
    ~FontLibrary();

    // False when not even the main font could be opened (text is then measured by estimate and
    // not drawn).
    bool available() const;
    GlyphRef Lookup(char32_t codepoint, bool bold);
    // Metrics of the main face at a pixel size.
    LineMetrics Metrics(int pixelSize, bool bold);
    float Advance(const GlyphRef& g, int pixelSize);
    float Kerning(const GlyphRef& left, const GlyphRef& right, int pixelSize);
    GlyphBitmap Rasterize(const GlyphRef& g, int pixelSize, bool italic);

    // Font files tried, in order.
    static std::string MainFontPath(bool bold);
    static std::vector<std::string> FallbackFontPaths();

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
