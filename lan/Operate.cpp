/*
 * Converts between an id with three optional texts and a JSON object. Reading is strict about
 * types but lets an argument be absent.
 */
#include "lan/Operate.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "lan/TextMembers.h"

namespace {
// An absent or null argument empties out and succeeds; a value of another type fails.
bool ReadArgument(const nlohmann::json& j, const char* key, std::optional<std::string>& out) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::string Operate::ToJson() const {
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    w.Member("id", id);
    const std::pair<const char*, const std::optional<std::string>*> arguments[] = {
        {"x", &x}, {"y", &y}, {"z", &z}};
    WriteTextMembers(w, arguments);
    w.EndObject();
    return out;
}

bool Operate::FromJson(std::string_view body, Operate& out) {
    // The last argument turns exceptions off, so malformed text gives a discarded value.
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    const auto id = j.find("id");
    if (id == j.end() || !id->is_number_integer()) return false;
    // Read as 64 bits so that 2147483648 is refused rather than wrapped.
    const auto value = id->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out.id = static_cast<int32_t>(value);
    // Reading stops at the first bad argument, with earlier members already replaced.
    return ReadArgument(j, "x", out.x) && ReadArgument(j, "y", out.y) && ReadArgument(j, "z", out.z);
}
