#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"

// A stretch of text with one look.
struct TextSpan {
    std::string text;  // UTF-8
    Color color;
    float size = 32;
    bool bold = false;
    bool italic = false;
};

// The markup of UI texts: <color=#RRGGBB>, <color=#RRGGBBAA> (or a colour name such as "red"),
// <b>, <i> and <size=N>, each closed by its </...> tag, nested freely. A tag that is malformed,
// unknown or closes nothing is shown as it stands, as is everything when rich text is off.
class RichText {
public:
    static std::vector<TextSpan> Parse(const std::string& text, const TextSpan& base, bool richText = true);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name; false when it is none of those.
    static bool ParseColor(const std::string& value, Color& out);
    // The text with the tags that Parse understands taken out.
    static std::string StripTags(const std::string& text);
};
