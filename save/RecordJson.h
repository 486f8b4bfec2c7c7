#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dictionary.h"
#include "core/RecordFields.h"

// Reads a saved record back from its one-line JSON text through its field list (RecordFields.h); a
// Dictionary also keeps the order its entries have in the text.
class RecordJson {
public:
    // Larger texts are refused unread: no record the game writes comes near it, and parsing an
    // arbitrarily large tree would exhaust memory.
    static constexpr size_t MaxTextSize = size_t{16} << 20;

    // False when the text is not a record at all. A member of the wrong kind takes its listed value
    // alone, and `damaged` names it (else it is left empty).
    template <class R>
    static bool Read(std::string_view text, R& out, std::string& error, std::string& damaged) {
        nlohmann::json j;
        return Parse(text, j, nullptr, error) && RecordFields::Read(j, out, error, damaged);
    }

    template <class TValue>
    static bool Read(std::string_view text, Dictionary<TValue>& out, std::string& error,
                     std::string& damaged) {
        nlohmann::json j;
        std::vector<std::string> order;
        if (!Parse(text, j, &order, error)) return false;
        if (!j.is_object()) {
            error = "not a JSON object";
            return false;
        }
        for (const std::string& key : order) {
            if (out.ContainsKey(key)) continue;  // a repeated member: the parser kept its last value
            TValue value;
            std::string entryDamage;
            if (!RecordFields::Read(j[key], value, error, entryDamage)) {
                error = "entry \"" + key + "\": " + error;
                return false;
            }
            if (!entryDamage.empty())
                damaged += (damaged.empty() ? "entry \"" : "; entry \"") + key + "\": " + entryDamage;
            out.Add(key, std::move(value));
        }
        return true;
    }

    // Parses `text`; when `topLevelKeys` is given, also lists the top-level member names in order.
    static bool Parse(std::string_view text, nlohmann::json& out, std::vector<std::string>* topLevelKeys,
                      std::string& error);
};
