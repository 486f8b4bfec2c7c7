/*
 * Guards the JSON parser: Parse checks the size first, then scans the nesting without recursion,
 * and only then builds the tree.
 */
#include "engine/platform/SafeJson.h"

bool SafeJson::ShallowEnough(std::string_view text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside strings stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 64 passes, the 65th open bracket fails.
            if (++depth > kMaxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer must not wrap the unsigned depth below zero.
            --depth;
        }
    }
    return true;
}

bool SafeJson::Parse(std::string_view text, nlohmann::json& out, std::string& error, size_t maxSize) {
    out = nullptr;
    if (text.size() > maxSize) {
        error =
            "the text of " + std::to_string(text.size()) + " bytes is larger than " + std::to_string(maxSize);
        return false;
    }
    if (!ShallowEnough(text)) {
        error = "the text is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        out = nullptr;
        error = e.what();
        return false;
    }
    return true;
}
