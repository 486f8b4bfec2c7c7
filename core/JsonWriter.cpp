/*
 * Builds JSON text by appending straight to the caller's string. first_ tells whether the next
 * member needs a comma before it: BeginObject sets it and each member clears it. Member names
 * given to Name and Member are copied unescaped, while Key and string values go through
 * AppendString.
 */
#include "core/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace {
// Bytes from 0x7F up count as well, so any non-ASCII text takes the slower path, where its UTF-8
// is checked.
bool NeedsEscaping(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '|') return true;
    return false;
}
}  // namespace

void JsonWriter::AppendString(std::string& out, std::string_view s) {
    if (!NeedsEscaping(s)) {
        out += '"';
        out += s;
        out += '"';
        return;
    }
    // The dump already includes the surrounding quotes, and its replace handler keeps invalid
    // UTF-8 from throwing.
    std::string quoted =
        nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // '|' (0x7C) never occurs inside a multi-byte UTF-8 sequence, so a plain byte scan is safe.
    for (char c : quoted) {
        if (c == '|')
            out += "\\u007c";
        else
            out += c;
    }
}

void JsonWriter::BeginObject() {
    out_ += '{';
    first_ = true;
}

void JsonWriter::EndObject() {
    out_ += '}';
}

void JsonWriter::Key(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendString(out_, name);
    out_ += ':';
}

// Members are assembled in a small buffer and appended at once: a save writes thousands of them.
void JsonWriter::Name(std::string_view identifier) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += identifier;
    out_ += "\":";
}

void JsonWriter::Member(std::string_view name, std::string_view value) {
    Name(name);
    AppendString(out_, value);
}

void JsonWriter::Member(std::string_view name, int32_t value) {
    char buf[96];
    // The 16 spare bytes cover a comma, two quotes, a colon and the longest value, -2147483648, at
    // 11 characters: 15 in all. Names of up to 80 bytes therefore fit the buffer, and longer ones
    // are appended directly.
    if (name.size() + 16 > sizeof buf) {
        Name(name);
        auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        out_.append(buf, static_cast<size_t>(end - buf));
        return;
    }
    char* p = buf;
    if (!first_) *p++ = ',';
    first_ = false;
    *p++ = '"';
    p = std::copy(name.begin(), name.end(), p);
    *p++ = '"';
    *p++ = ':';
    p = std::to_chars(p, buf + sizeof buf, value).ptr;
    out_.append(buf, static_cast<size_t>(p - buf));
}

void JsonWriter::Member(std::string_view name, bool value) {
    Name(name);
    out_ += value ? "true" : "false";
}

void JsonWriter::MemberNull(std::string_view name) {
    Name(name);
    out_ += "null";
}
