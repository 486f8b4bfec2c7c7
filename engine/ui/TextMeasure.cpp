/*
 * Estimates text size from fixed advances per kind of character, without font data. Measure
 * removes markup through StripTags, then walks the UTF-8 once, tracking the current line and the
 * word at its end so that wrapping can carry that word down. As tags are dropped, bold and size
 * markup don't affect the result.
 */
#include "engine/ui/TextMeasure.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace {
bool IsTag(const std::string& t) {
    static const char* const kTags[] = {"b", "/b", "i", "/i", "/color", "/size"};
    for (const char* k : kTags)
        if (t == k) return true;
    return t.rfind("color=", 0) == 0 || t.rfind("size=", 0) == 0;
}

float Advance(char32_t cp, float size) {
    if (cp >= 0x2E80) return size;  // CJK, kana, full-width forms
    if (cp == ' ') return size * 0.3f;
    return size * 0.55f;
}
}  // namespace

size_t TextMeasure::TagLengthAt(const std::string& text, size_t i) {
    if (i >= text.size() || text[i] != '<') return 0;
    size_t close = text.find('>', i);
    // An unknown or unclosed tag counts as plain text and is measured; a known one gives its
    // length with both brackets, 3 for <b>.
    if (close == std::string::npos || !IsTag(text.substr(i + 1, close - i - 1))) return 0;
    return close - i + 1;
}

std::string TextMeasure::StripTags(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = TagLengthAt(text, i)) {
            i += tag;
            continue;
        }
        out += text[i++];
    }
    return out;
}

Vector2 TextMeasure::Measure(const std::string& raw, float fontSize, bool richText, float wrapWidth,
                             float lineSpacing) {
    const std::string text = richText ? StripTags(raw) : raw;
    if (text.empty()) return {};
    float widest = 0, line = 0, sinceSpace = 0;
    bool lineHasSpace = false;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        size_t len = Utf8::CharLength(text, i);
        char32_t cp = Utf8::CodePoint(text, i, len);
        i += len;
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = sinceSpace = 0;
            lineHasSpace = false;
            ++lines;
            continue;
        }
        float adv = Advance(cp, fontSize);
        // A space never forces a break, and line > 0 keeps at least one character on each line
        // however narrow the width.
        if (wrapWidth > 0 && line + adv > wrapWidth && line > 0 && cp != ' ') {
            // Break at the last space when there is one, otherwise before this character.
            widest = std::max(widest, lineHasSpace ? line - sinceSpace : line);
            // At size 10 and width 30, "ab cdef" breaks at e: the first line keeps 25 - 11 = 14,
            // and "cd" moves down with 11.
            line = lineHasSpace ? sinceSpace : 0;
            lineHasSpace = false;
            ++lines;
        }
        line += adv;
        sinceSpace = cp == ' ' ? 0 : sinceSpace + adv;
        if (cp == ' ') lineHasSpace = true;
    }
    widest = std::max(widest, line);
    // Two lines at size 10 and spacing 1 give 24. A trailing newline counts as a further line.
    return {widest, lines * fontSize * 1.2f * lineSpacing};
}
