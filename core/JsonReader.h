#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// Reads the members of one parsed JSON object into a record's fields. A member that is absent keeps
// the field's value; a member of the wrong kind (text for a number, a fraction or an out-of-range
// number for a 32-bit field) marks the whole read as failed, so a damaged record is never half used.
class JsonReader {
public:
    explicit JsonReader(const nlohmann::json& j);

    void Read(const char* name, std::string& field);
    void Read(const char* name, int32_t& field);
    void Read(const char* name, bool& field);
    // Fractions: any JSON number.
    void Read(const char* name, float& field);

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    const nlohmann::json* Find(const char* name);
    void Fail(const char* name, const char* expected);

    const nlohmann::json& j_;
    bool ok_;
    std::string error_;
};
