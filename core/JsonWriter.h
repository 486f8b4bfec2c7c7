#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Appends one-line JSON to a string, members in the order they are written. Records write
// themselves through it so that a save of many records builds no intermediate trees.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    // Starts a member whose name is data (escaped as needed); the caller appends its value next (a
    // nested record writes itself).
    void Key(std::string_view name);

    // Members named by the record's own property names, which are plain identifiers.

    void Member(std::string_view name, std::string_view value);
    void Member(std::string_view name, const char* value) { Member(name, std::string_view(value)); }
    void Member(std::string_view name, int32_t value);
    void Member(std::string_view name, bool value);
    void MemberNull(std::string_view name);

    // A JSON string literal. Invalid UTF-8 becomes U+FFFD, so the text always reads back; "|" is
    // written escaped so that no record text can contain the save file's field separator.
    static void AppendString(std::string& out, std::string_view s);

private:
    void Name(std::string_view identifier);

    std::string& out_;
    bool first_ = true;
};
