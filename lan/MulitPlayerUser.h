#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Player;

// The profile a phone sends its opponent at the start of a match; every member is text.
class MulitPlayerUser {
public:
    std::optional<std::string> userName;
    std::optional<std::string> userLevel;
    std::optional<std::string> userExp;
    std::optional<std::string> userCoins;
    std::optional<std::string> userFbId;
    std::optional<std::string> userBallIndex;
    std::optional<std::string> userPinIndex;
    std::optional<std::string> userLaneIndex;

    // This phone's player, with the ball, pin set and lane on trial in place of the chosen ones.
    static MulitPlayerUser FromLocalProfile();

    std::string ToJson() const;  // keys in declaration order, nulls written
    static bool FromJson(std::string_view json, MulitPlayerUser& out);
    // The opponent's record; null when a number does not parse. An item index outside the
    // catalogue becomes 0, the item every player owns.
    std::shared_ptr<Player> ToPlayer() const;
};
