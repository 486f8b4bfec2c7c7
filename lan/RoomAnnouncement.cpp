/*
 * Converts between a room name in UTF-8 and the UTF-16 bytes of the announcement datagram. Encode
 * goes through ToUtf16 and writes the units low byte first; Read rebuilds the units, goes through
 * ToUtf8 and picks out the name. Malformed text in either direction becomes U+FFFD instead of
 * failing, so a damaged datagram is refused for its missing marker or "|" and not for bad
 * characters.
 */
#include "lan/RoomAnnouncement.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example U+00E9 becomes C3 A9: the upper bits 3 go into the lead byte and the lower
        // six, 0x29, into the next one.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from `s` at `i` (advanced past it); malformed input yields U+FFFD for one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte or an impossible lead
    // gives 0.
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Moving on by one byte lets a valid character right after a broken sequence still be
            // read.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as C0 80 for zero (below the two-byte minimum 0x80), values
    // past the Unicode range, and surrogates.
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += len;
    return c;
}
}  // namespace

std::u16string RoomAnnouncement::ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c >= 0x10000) {
            // U+1F3B3 leaves 0xF3B3 after the subtraction and becomes the pair D83C DFB3.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string RoomAnnouncement::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // The low surrogate was used up with the high one.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string RoomAnnouncement::Encode(std::string_view roomName) {
    const std::u16string text = ToUtf16(std::string(kMarker) + "|" + std::string(roomName));
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

std::optional<std::string> RoomAnnouncement::Read(const char* payload, size_t size) {
    if (size == 0) return std::nullopt;
    std::u16string text;
    text.reserve(size / 2 + 1);
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(payload[i]) |
                                      (static_cast<unsigned char>(payload[i + 1]) << 8));
    if (size % 2) text += static_cast<char16_t>(kReplacement);  // a lone last byte is no character
    const std::string utf8 = ToUtf8(text);
    // An empty name is still accepted: the marker followed by "|" gives "".
    if (utf8.find(kMarker) == std::string::npos) return std::nullopt;
    const size_t first = utf8.find('|');
    if (first == std::string::npos) return std::nullopt;
    const size_t second = utf8.find('|', first + 1);
    return utf8.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}
