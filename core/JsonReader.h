#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// Reads the members of one parsed JSON object into a record's fields. A member of the wrong kind
// is text for a number, a fraction, an exponent or an out-of-range number for a 32-bit field, or
// null.
class JsonReader {
public:
    explicit JsonReader(const nlohmann::json& j);

    // Strict: an absent member keeps the field's value; one of the wrong kind marks the whole read as
    // failed, so that a damaged entry is never half used.
    void Read(const char* name, std::string& field);
    void Read(const char* name, int32_t& field);
    void Read(const char* name, bool& field);
    // Fractions: any JSON number.
    void Read(const char* name, float& field);

    // Lenient: an absent member, or one of the wrong kind (listed in defaulted()), gives the field
    // `fallback`; the other members are read as usual.
    template <class T, class F>
    void Read(const char* name, T& field, const F& fallback) {
        if (!Find(name)) {
            field = fallback;
            return;
        }
        const bool wasOk = ok_;
        Read(name, field);
        if (ok_) return;
        ok_ = wasOk;
        field = fallback;
        if (!defaulted_.empty()) defaulted_ += ", ";
        defaulted_ += error_;
        error_.clear();
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // What the lenient reads replaced with their fallbacks; empty when nothing.
    const std::string& defaulted() const { return defaulted_; }

private:
    const nlohmann::json* Find(const char* name);
    void Fail(const char* name, const char* expected);

    const nlohmann::json& j_;
    bool ok_;
    std::string error_;
    std::string defaulted_;
};
