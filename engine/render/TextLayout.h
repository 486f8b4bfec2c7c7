#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/FontLibrary.h"

// One glyph placed on the screen: the pen position on the baseline, in pixels (y up).
struct PlacedGlyph {
    GlyphRef glyph;
    int pixelSize = 0;
    bool italic = false;
    float x = 0, y = 0;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces)
    Vector2 size;                     // widest line, total height
    int lineCount = 0;
};

// Lays out a TextRun the way the UI draws it: rich-text spans, line breaks at '\n', wrapping at
// spaces (or anywhere in a word too long for a line, and between CJK characters), alignment in
// the box, pixel-snapped lines. Needs only FreeType, so it runs headless.
class TextLayout {
public:
    static TextLayoutResult Layout(const TextRun& run);
    // The size a text takes (widest line, total height). wrapWidth <= 0: lines break only at '\n'.
    static Vector2 Measure(const std::string& text, float fontSize, bool richText, float wrapWidth,
                           float lineSpacing = 1.0f, bool bold = false);
};
