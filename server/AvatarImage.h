#pragma once
#include <optional>
#include <string>

// A player picture made from nothing but the player's id: a mirrored 5 x 5 pattern in a colour of
// its own on a light ground, so that every id always gets the same, recognisable picture.
class AvatarImage {
public:
    // PNG bytes of a `size` x `size` picture; nullopt if encoding fails.
    static std::optional<std::string> Png(const std::string& id, int size);
};
