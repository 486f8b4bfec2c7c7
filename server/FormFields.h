#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Fields of an application/x-www-form-urlencoded text (a request body or a URL's query).
class FormFields {
public:
    // Nothing when the text is not well formed (a broken percent escape).
    static std::optional<FormFields> Parse(std::string_view text);

    // The value of a field given exactly once; nothing when it is missing or repeated.
    std::optional<std::string> Single(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};
