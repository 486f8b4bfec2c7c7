/*
 * Copies members of a JSON object into typed fields, checking the kind and range before each
 * assignment. Every Read goes through Find, and a mismatch goes to Fail, which clears ok_ and
 * records the reason. The lenient Read in the header builds on these strict ones and puts ok_ back
 * afterwards.
 */
#include "core/JsonReader.h"

#include <cmath>
#include <limits>

// Only a reference to the JSON is kept, so it must outlive the reader.
JsonReader::JsonReader(const nlohmann::json& j) : j_(j), ok_(j.is_object()) {
    if (!ok_) error_ = "not a JSON object";
}

const nlohmann::json* JsonReader::Find(const char* name) {
    // After a failure every member looks absent, so later strict reads leave their fields alone
    // and the first error is kept.
    if (!ok_) return nullptr;
    auto it = j_.find(name);
    return it == j_.end() ? nullptr : &*it;
}

void JsonReader::Fail(const char* name, const char* expected) {
    ok_ = false;
    error_ = std::string("member \"") + name + "\" is not " + expected;
}

void JsonReader::Read(const char* name, std::string& field) {
    if (const auto* v = Find(name)) {
        if (v->is_string())
            field = v->get<std::string>();
        else
            Fail(name, "a string");
    }
}

void JsonReader::Read(const char* name, int32_t& field) {
    const auto* v = Find(name);
    if (!v) return;
    // Unsigned is tested first because is_number_integer() is true for it as well. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            field = static_cast<int32_t>(u);
            return;
        }
    } else if (v->is_number_integer()) {
        auto i = v->get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
            field = static_cast<int32_t>(i);
            return;
        }
    }
    Fail(name, "a 32-bit integer");
}

void JsonReader::Read(const char* name, bool& field) {
    if (const auto* v = Find(name)) {
        if (v->is_boolean())
            field = v->get<bool>();
        else
            Fail(name, "true or false");
    }
}

void JsonReader::Read(const char* name, float& field) {
    if (const auto* v = Find(name)) {
        // A double past the float range would not convert: it is of the wrong kind too.
        const double d = v->is_number() ? v->get<double>() : 0;
        if (v->is_number() && std::abs(d) <= std::numeric_limits<float>::max())
            field = static_cast<float>(d);
        else
            Fail(name, "a 32-bit number");
    }
}
