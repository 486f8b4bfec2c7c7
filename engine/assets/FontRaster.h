#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AlphaMask.h"

// Renders lines of text into coverage masks with FreeType, for words that are pictures (tips,
// badges, the logo). Masks rendered with the same text, size, slant and padding share one layout,
// so a stroked copy lines up exactly under the plain one.
class FontRaster {
public:
    ~FontRaster();
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;

    // The font at a path, opened once per run; null (with a log line) when it cannot be opened.
    static FontRaster* Shared(const std::string& path);
    // A file of the DejaVu family the game ships with ("DejaVuSans-Bold.ttf").
    static std::string SystemFont(const std::string& file);

    // `stroke` grows the glyphs by that many pixels; `slant` shears them (0.2 leans them right);
    // `tracking` adds pixels between letters; `pad` empty pixels surround the line.
    AlphaMask Render(const std::string& utf8, float pixelSize, float stroke = 0, float slant = 0,
                     float tracking = 0, int pad = 0) const;
    // The width and height of the mask Render makes (the stroke does not change them), without
    // drawing a glyph.
    std::pair<int, int> Measure(const std::string& utf8, float pixelSize, float slant = 0, float tracking = 0,
                                int pad = 0) const;

private:
    FontRaster() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
