#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One match message: its kind and up to three arguments, all carried as text.
class Operate {
public:
    int32_t id = 0;
    std::optional<std::string> x;
    std::optional<std::string> y;
    std::optional<std::string> z;

    // The compact body, keys in the order id, x, y, z, every one written (absent ones as null).
    std::string ToJson() const;
    // False when `body` is not one JSON object with an integer "id" and texts or nulls in "x",
    // "y" and "z" (absent ones read as null; other keys are ignored).
    static bool FromJson(std::string_view body, Operate& out);
};
