/*
 * Turns a TextRun into glyphs at pixel positions, or only into its size. Itemize resolves the
 * markup into one Item per character, BreakLines spreads the items over lines and measures each,
 * and Place adds up the block's size. Layout and Measure both start from Place, so a text breaks
 * the same way whether it is measured or drawn. Kerning is applied only between neighbours of
 * equal pixel size, and the three places that advance a pen must keep to that rule together, or
 * widths and glyph positions drift apart.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RichText.h"

namespace {
// One character with its style and glyph resolved, so that later steps need neither the markup nor
// the spans.
struct Item {
    char32_t cp = 0;
    GlyphRef glyph;
    int px = 0;
    bool bold = false;
    bool italic = false;
    Color color;
    float advance = 0;
};

struct Line {
    std::vector<Item> items;
    float width = 0;  // without trailing spaces
    float ascender = 0, descender = 0, height = 0;
};

// Decodes one UTF-8 character at i, which must be inside the string, and moves i past it.
// Malformed input gives U+FFFD and still moves i by at least one byte, so a caller's loop ends.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end is refused here, before its missing bytes are read; a
    // single byte always fits.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the first byte. For E2 82 AC extra is 2, the mask is 0x0F, and the
    // value grows from 2 to 0x82 to 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Stops on the offending byte instead of skipping it, since it may begin a valid
            // character.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Rounds to whole pixels and stays within 1 to 512, so a size of 0.3 becomes 1 rather than 0.
int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

std::vector<Item> Itemize(const TextRun& run) {
    FontLibrary& fonts = FontLibrary::Get();
    TextSpan base;
    base.color = run.color;
    base.size = run.fontSize;
    base.bold = run.bold;
    std::vector<Item> items;
    for (const TextSpan& span : RichText::Parse(run.text, base, run.richText)) {
        int px = PixelSize(span.size);
        for (size_t i = 0; i < span.text.size();) {
            Item it;
            it.cp = NextCodepoint(span.text, i);
            // Dropped so that "\r\n" counts as one line break.
            if (it.cp == '\r') continue;
            it.px = px;
            it.bold = span.bold;
            it.italic = span.italic;
            it.color = span.color;
            // A tag's colour still fades with the run (a fading panel fades all its text).
            if (!(span.color == run.color)) it.color.a *= run.color.a;
            // A line break stays in the list without glyph or advance; BreakLines consumes it, so
            // it never reaches a Line.
            if (it.cp != '\n') {
                if (it.cp == '\t') it.cp = ' ';
                it.glyph = fonts.Lookup(it.cp, span.bold);
                it.advance = fonts.Advance(it.glyph, px);
            }
            items.push_back(it);
        }
    }
    return items;
}

void Measure(Line& line, int basePx, bool baseBold) {
    FontLibrary& fonts = FontLibrary::Get();
    line.width = 0;
    float pen = 0;
    line.ascender = line.descender = line.height = 0;
    const Item* prev = nullptr;
    for (const Item& it : line.items) {
        if (prev && prev->px == it.px) pen += fonts.Kerning(prev->glyph, it.glyph, it.px);
        pen += it.advance;
        // Moves the width up only at visible characters. With advances 10, 10 and 5 for "ab " and
        // no kerning, the pen ends at 25 but the width stays 20, so trailing spaces do not shift
        // aligned text.
        if (!IsSpace(it.cp)) line.width = pen;
        LineMetrics m = fonts.Metrics(it.px, it.bold);
        line.ascender = std::max(line.ascender, m.ascender);
        line.descender = std::max(line.descender, m.descender);
        line.height = std::max(line.height, m.height);
        prev = &it;
    }
    // A blank line takes the height of the run's base font; otherwise it would collapse to
    // nothing.
    if (line.items.empty()) {
        LineMetrics m = fonts.Metrics(basePx, baseBold);
        line.ascender = m.ascender;
        line.descender = m.descender;
        line.height = m.height;
    }
}

// Unlike Line::width this includes trailing spaces, because the next character is placed after
// them.
float PenWidth(const std::vector<Item>& items) {
    FontLibrary& fonts = FontLibrary::Get();
    float pen = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0 && items[k - 1].px == items[k].px)
            pen += fonts.Kerning(items[k - 1].glyph, items[k].glyph, items[k].px);
        pen += items[k].advance;
    }
    return pen;
}

// Breaks greedily as the pen passes the box's width. With a width of 50 and every advance 10, "ab
// cdef" overflows at 'e'; the cut falls after the space, "cd" moves down, and the pen restarts at
// 20 before 'e' is added.
std::vector<Line> BreakLines(const std::vector<Item>& items, const TextRun& run) {
    FontLibrary& fonts = FontLibrary::Get();
    float maxWidth = run.wrap && run.box.w > 0 ? run.box.w : 0;
    // There is at least one line even for empty text, so an empty run still has the height of one
    // line.
    std::vector<Line> lines(1);
    bool wrapped = false;  // the current line began where the one above was wrapped
    float pen = 0;
    for (const Item& it : items) {
        if (it.cp == '\n') {
            lines.emplace_back();
            wrapped = false;
            pen = 0;
            continue;
        }
        if (wrapped && lines.back().items.empty() && IsSpace(it.cp)) continue;
        std::vector<Item>* line = &lines.back().items;
        auto kerning = [&] {
            return line->empty() || line->back().px != it.px
                       ? 0.0f
                       : fonts.Kerning(line->back().glyph, it.glyph, it.px);
        };
        // Spaces may hang over the edge, and a character wider than the box still gets a line
        // because an empty line is never broken. The 0.01 keeps float rounding from wrapping text
        // that just fits.
        if (maxWidth > 0 && !IsSpace(it.cp) && !line->empty() &&
            pen + kerning() + it.advance > maxWidth + 0.01f) {
            // Break after the last space, else between characters of a script without spaces,
            // else right here in the word.
            size_t cut = line->size();
            // If nothing matches, cut stays at the line's end and the new line starts empty. The
            // same cut results when the incoming character itself may break anywhere.
            for (size_t k = line->size(); k-- > 0;) {
                if (IsSpace((*line)[k].cp) || BreaksAnywhere((*line)[k].cp) || BreaksAnywhere(it.cp)) {
                    cut = k + 1;
                    break;
                }
            }
            Line next;
            next.items.assign(line->begin() + static_cast<ptrdiff_t>(cut), line->end());
            line->resize(cut);
            lines.push_back(std::move(next));
            // The push may have moved the lines in memory, so the old pointer is stale. The
            // kerning lambda holds line by reference and now looks at the new line too.
            line = &lines.back().items;
            wrapped = true;
            pen = PenWidth(*line);
        }
        pen += kerning() + it.advance;
        line->push_back(it);
    }
    int basePx = PixelSize(run.fontSize);
    for (Line& l : lines) Measure(l, basePx, run.bold);
    return lines;
}

struct Placement {
    std::vector<Line> lines;
    float width = 0, height = 0;
};

Placement Place(const TextRun& run) {
    Placement p;
    p.lines = BreakLines(Itemize(run), run);
    for (const Line& l : p.lines) {
        p.width = std::max(p.width, l.width);
        p.height += l.height * run.lineSpacing;
    }
    return p;
}

// These four tests sort an anchor by row and column; the callers take middle or centre as what is
// left when neither side matches.
bool IsUpper(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight;
}
bool IsLower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
}
bool IsLeft(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft;
}
bool IsRight(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}
}  // namespace

TextLayoutResult TextLayout::Layout(const TextRun& run) {
    TextLayoutResult out;
    Placement p = Place(run);
    out.size = {p.width, p.height};
    out.lineCount = static_cast<int>(p.lines.size());
    // Without a font the size and line count are still returned, but no glyphs.
    if (!FontLibrary::Get().available()) return out;
    FontLibrary& fonts = FontLibrary::Get();
    const Rect& box = run.box;
    // Y points up, so top is the upper edge of the first line and falls as lines are placed. For a
    // box from 0 to 100 and text 40 high it starts at 100 for upper, 40 for lower and 70 for
    // middle anchors.
    float top = box.y + box.h;
    if (IsLower(run.alignment))
        top = box.y + p.height;
    else if (!IsUpper(run.alignment))
        top = box.y + box.h * 0.5f + p.height * 0.5f;
    for (const Line& line : p.lines) {
        // Must be the same product that Place sums into the height, or the block would not sit
        // where the anchor puts it.
        float h = line.height * run.lineSpacing;
        // The glyphs sit centred in the line's box.
        float baseline = std::round(top - (h - (line.ascender + line.descender)) * 0.5f - line.ascender);
        float x = box.x;
        if (IsRight(run.alignment))
            x = box.x + box.w - line.width;
        else if (!IsLeft(run.alignment))
            x = box.x + (box.w - line.width) * 0.5f;
        // Only the start is rounded here. The pen then keeps its fractions and each glyph is
        // rounded on its own, so rounding errors do not add up along the line.
        float pen = std::round(x);
        const Item* prev = nullptr;
        for (const Item& it : line.items) {
            if (prev && prev->px == it.px) pen += fonts.Kerning(prev->glyph, it.glyph, it.px);
            if (!IsSpace(it.cp))
                out.glyphs.push_back({it.glyph, it.px, it.italic, std::round(pen), baseline, it.color});
            pen += it.advance;
            prev = &it;
        }
        top -= h;
    }
    return out;
}

// Only the box's width affects Place, so its position and height are left at 0. A wrapWidth of 0
// or less turns wrapping off.
Vector2 TextLayout::Measure(const std::string& text, float fontSize, bool richText, float wrapWidth,
                            float lineSpacing, bool bold) {
    TextRun run;
    run.text = text;
    run.fontSize = fontSize;
    run.richText = richText;
    run.wrap = wrapWidth > 0;
    run.box = {0, 0, std::max(0.0f, wrapWidth), 0};
    run.lineSpacing = lineSpacing;
    run.bold = bold;
    Placement p = Place(run);
    return {p.width, p.height};
}
