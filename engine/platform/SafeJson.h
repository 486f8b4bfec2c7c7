#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Parses JSON that comes from outside (files, replies, the command line) only when it is of a sane
// size and nesting: the parsed tree is copied and printed recursively, so a text of a hundred
// thousand nested brackets would overflow the stack later on. What is refused says why.
class SafeJson {
public:
    static constexpr size_t kMaxDepth = 64;
    static constexpr size_t kMaxSize = size_t{16} << 20;

    // False, with the reason in `error` and `out` null, when the text is too large, too deeply
    // nested or not JSON.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error,
                      size_t maxSize = kMaxSize);
    // Whether no bracket in the text (outside strings) lies deeper than kMaxDepth.
    static bool ShallowEnough(std::string_view text);
};
