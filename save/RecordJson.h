#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dictionary.h"

// Reads a saved record back from its one-line JSON text. Records read their members from a parsed
// tree (R::ReadJson); a Dictionary also keeps the order its entries have in the text.
class RecordJson {
public:
    // Larger texts are refused unread: no record the game writes comes near it, and parsing an
    // arbitrarily large tree would exhaust memory.
    static constexpr size_t MaxTextSize = size_t{16} << 20;

    template <class R>
    static bool Read(std::string_view text, R& out, std::string& error) {
        nlohmann::json j;
        return Parse(text, j, nullptr, error) && R::ReadJson(j, out, error);
    }

    template <class TValue>
    static bool Read(std::string_view text, Dictionary<TValue>& out, std::string& error) {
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
            if (!TValue::ReadJson(j[key], value, error)) {
                error = "entry \"" + key + "\": " + error;
                return false;
            }
            out.Add(key, std::move(value));
        }
        return true;
    }

    // Parses `text`; when `topLevelKeys` is given, also lists the top-level member names in order.
    static bool Parse(std::string_view text, nlohmann::json& out, std::vector<std::string>* topLevelKeys,
                      std::string& error);
};
