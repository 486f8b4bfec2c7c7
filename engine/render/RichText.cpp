/*
 * Splits marked-up text into spans of one look each and reads the colour and size values that tags
 * carry. Parse scans the string once and holds back text it has not emitted yet; a tag that takes
 * effect first sends that text out in the old style, then changes the style state. ReadTag judges
 * only the form of a tag, while Parse decides whether its value is usable and whether a closing
 * tag has something to close. StripTags goes through Parse, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace {
struct NamedColor {
    const char* name;
    Color color;
};
// Keep the names in lower case: ParseColor lowers its input before comparing, so a name with a
// capital would never match.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
};

// The value of one hex digit in either case, or -1 for another character, which ParseColor takes
// as a malformed colour.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes off one pair of matching quotes. The size check keeps a lone quote, which is both front
// and back, from being treated as a pair.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { Color, Bold, Italic, Size };

// Filled by ReadTag; kind has no default, so it may be read only after ReadTag returned a length
// above 0.
struct Tag {
    TagKind kind;
    bool closing = false;
    std::string value;
};

// Reads the tag starting at text[at] == '<'; returns its length, 0 when it is no tag we know.
size_t ReadTag(const std::string& text, size_t at, Tag& tag) {
    size_t end = text.find('>', at);
    if (end == std::string::npos) return 0;
    std::string body = text.substr(at + 1, end - at - 1);
    if (body.empty()) return 0;
    tag.closing = body[0] == '/';
    if (tag.closing) body.erase(0, 1);
    std::string name = body, value;
    // Splits at the first '=', so "size='20'" gives the name "size" and the value "20".
    if (size_t eq = body.find('='); eq != std::string::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
    }
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "color")
        tag.kind = TagKind::Color;
    else if (name == "b")
        tag.kind = TagKind::Bold;
    else if (name == "i")
        tag.kind = TagKind::Italic;
    else if (name == "size")
        tag.kind = TagKind::Size;
    else
        return 0;
    bool needsValue = tag.kind == TagKind::Color || tag.kind == TagKind::Size;
    // A closing tag may carry no '=' at all, so "</color=red>" stays text. An opening colour or
    // size tag must have a value, and a bold or italic one is refused if it has one.
    if (tag.closing ? !value.empty() || body.find('=') != std::string::npos : needsValue == value.empty())
        return 0;
    tag.value = value;
    // Counts both brackets: "<b>" at 0 has its end at 2 and returns 3, which takes the caller just
    // past the '>'.
    return end - at + 1;
}

bool ParseSize(const std::string& v, float& out) {
    char* endp = nullptr;
    float f = std::strtof(v.c_str(), &endp);
    // The whole string must be the number, so "20px" fails. Writing !(f > 0) also turns away NaN,
    // and the upper bound turns away infinity; out is left alone on failure.
    if (endp == v.c_str() || *endp != '\0' || !(f > 0) || f > 1000) return false;
    out = f;
    return true;
}
}  // namespace

bool RichText::ParseColor(const std::string& value, Color& out) {
    std::string v = Unquote(value);
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        // The short form doubles each digit: "#f80" becomes "ff8800".
        if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
        if (h.size() != 6 && h.size() != 8) return false;
        // Starts at 255 so that six digits, which fill only the first three entries, give an
        // opaque colour. "#ff8800" yields 255, 136, 0 and the untouched 255.
        int bytes[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < h.size(); i += 2) {
            int hi = Hex(h[i]), lo = Hex(h[i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
        return true;
    }
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& n : kNamedColors)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Colours and sizes are stacks, bold and italic are counters, and the four are independent of each
// other, so tags may close in another order than they opened. Tags still open at the end simply
// last to the end. Empty text gives no spans.
std::vector<TextSpan> RichText::Parse(const std::string& text, const TextSpan& base, bool richText) {
    std::vector<TextSpan> spans;
    // Joins a piece to the last span when the look is the same, so "x<b></b>y" comes out as the
    // single span "xy".
    auto append = [&](const std::string& piece, const TextSpan& style) {
        if (piece.empty()) return;
        if (!spans.empty()) {
            TextSpan& last = spans.back();
            if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
                last.italic == style.italic) {
                last.text += piece;
                return;
            }
        }
        spans.push_back(style);
        spans.back().text = piece;
    };
    if (!richText) {
        append(text, base);
        return spans;
    }
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
    // The look at this point: the innermost open colour and size, else those of base. Bold and
    // italic from base cannot be switched off by a tag.
    auto style = [&] {
        TextSpan s = base;
        s.text.clear();
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    // Text from plainFrom up to i has been scanned but not emitted; it may contain rejected tags,
    // which are shown as they stand.
    size_t i = 0, plainFrom = 0;
    auto flush = [&](size_t to) {
        if (to > plainFrom) append(text.substr(plainFrom, to - plainFrom), style());
    };
    while (i < text.size()) {
        Tag tag;
        size_t len = text[i] == '<' ? ReadTag(text, i, tag) : 0;
        bool taken = false;
        if (len > 0) {
            Color c;
            float sz = 0;
            switch (tag.kind) {
                case TagKind::Color:
                    // For an opening tag the condition also parses the value into c. A bad colour
                    // or a closing tag with an empty stack leaves taken false, and the tag stays
                    // in the text.
                    if (tag.closing ? !colors.empty() : ParseColor(tag.value, c)) {
                        // Must come before the stack changes, since flush takes the style as it is
                        // now and the pending text belongs to the old one.
                        flush(i);
                        if (tag.closing)
                            colors.pop_back();
                        else
                            colors.push_back(c);
                        taken = true;
                    }
                    break;
                case TagKind::Size:
                    if (tag.closing ? !sizes.empty() : ParseSize(tag.value, sz)) {
                        flush(i);
                        if (tag.closing)
                            sizes.pop_back();
                        else
                            sizes.push_back(sz);
                        taken = true;
                    }
                    break;
                case TagKind::Bold:
                case TagKind::Italic: {
                    int& depth = tag.kind == TagKind::Bold ? bold : italic;
                    if (!tag.closing || depth > 0) {
                        flush(i);
                        depth += tag.closing ? -1 : 1;
                        taken = true;
                    }
                    break;
                }
            }
        }
        if (taken) {
            i += len;
            plainFrom = i;
        } else {
            // Steps over one character only, not the whole rejected tag, so in "<<b>" the first
            // '<' stays text and the "<b>" after it is still found.
            ++i;
        }
    }
    flush(text.size());
    return spans;
}

// The look of base does not matter here, as only the text of the spans is joined.
std::string RichText::StripTags(const std::string& text) {
    TextSpan base;
    std::string out;
    for (const TextSpan& s : Parse(text, base)) out += s.text;
    return out;
}
