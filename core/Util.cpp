/*
 * Fills numbered placeholders in a message and splits text at a separator. Format works on plain
 * strings, because Log has already converted its arguments.
 */
#include "core/Util.h"

#include <cctype>

#include "engine/platform/Debug.h"

std::string Util::Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested first, so "{{0}}" comes out as the literal "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
            // Nine digits at most keeps std::stoul within range; "{1234567890}" stays as text
            // instead of throwing.
            if (end > i + 1 && end - i - 1 <= 9 && end < format.size() && format[end] == '}') {
                const size_t index = std::stoul(format.substr(i + 1, end - i - 1));
                if (index < args.size()) {
                    out += args[index];
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::vector<std::string> Util::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The tail is added even when empty, so "a|" gives "a" and "", and empty text gives one empty
    // piece.
    parts.push_back(text.substr(start));
    return parts;
}

void Util::Write(const std::string& message) {
    Debug::Log(message);
}
