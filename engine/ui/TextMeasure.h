#pragma once
#include <string>

#include "engine/math/Vector.h"

// The size a text takes when laid out: widest line and total height, in the text's own units.
// An estimate from the font size and the characters (wide scripts take a full em, others a bit
// over half); the one place to swap for real glyph metrics.
class TextMeasure {
public:
    // wrapWidth <= 0: lines break only at '\n'.
    static Vector2 Measure(const std::string& text, float fontSize, bool richText, float wrapWidth,
                           float lineSpacing = 1.0f);
    // The text without the markup tags a TextRun understands.
    static std::string StripTags(const std::string& text);
    // Length of the markup tag starting at text[i], or 0 when none starts there.
    static size_t TagLengthAt(const std::string& text, size_t i);
};
