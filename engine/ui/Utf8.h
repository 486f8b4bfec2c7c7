#pragma once
#include <string>

// Just enough UTF-8 for widgets that count, cut or measure characters. Malformed bytes count as
// one character each, so outside text never stalls a loop.
namespace Utf8 {
// Length in bytes of the character starting at s[i].
inline size_t CharLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

inline char32_t CodePoint(const std::string& s, size_t i, size_t len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (len == 1) return c;
    char32_t cp = c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

inline size_t Count(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
    return n;
}

// The first `count` characters.
inline std::string Prefix(const std::string& s, size_t count) {
    size_t i = 0;
    for (; i < s.size() && count > 0; --count) i += CharLength(s, i);
    return s.substr(0, i);
}

inline void PopBack(std::string& s) {
    if (s.empty()) return;
    size_t last = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) last = i;
    s.erase(last);
}
}  // namespace Utf8
