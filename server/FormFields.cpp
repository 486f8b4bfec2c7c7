/*
 * Splits form text at "&" and at the first "=", decodes both halves and keeps the pairs in order,
 * repeats included. One bad escape rejects the whole text, while repeats are only refused when
 * Single asks for that name.
 */
#include "server/FormFields.h"

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" passes and becomes "A", "%4" fails.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi << 4 | lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}
}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view text) {
    FormFields form;
    size_t start = 0;
    // The last pair sets `end` to the text size, so `start` passes it and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            // Splitting comes before decoding, so an escaped "&" or "=" stays part of the data.
            // Without "=", the whole pair is the name and the value is empty.
            auto name = Decode(pair.substr(0, eq));
            auto value = Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
            if (!name || !value) return std::nullopt;
            form.fields_.emplace_back(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return form;
}

std::optional<std::string> FormFields::Single(std::string_view name) const {
    const std::string* found = nullptr;
    for (const auto& [n, v] : fields_) {
        if (n != name) continue;
        if (found) return std::nullopt;
        found = &v;
    }
    if (!found) return std::nullopt;
    return *found;
}
