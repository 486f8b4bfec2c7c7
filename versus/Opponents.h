#pragma once
#include <memory>
#include <string>

#include "core/Player.h"
#include "versus/ProfileWebService.h"

// The profiles the computer plays under: a versus opponent and the championship entrants. They
// are never saved.
namespace Opponents {
// How many built-in portraits ("Icon/1" to "Icon/15") an opponent without a picture may wear.
inline constexpr int kBuiltInIcons = 15;
inline constexpr int kItemCount = 20;  // ball, lane and pin set indexes are drawn from 0 to 19
// A name no script or length can break the screens with: control characters dropped, at most
// this many characters (whole UTF-8 sequences) kept, and "Player" for a name left empty.
inline constexpr size_t kNameLength = 24;
std::string SafeName(const std::string& name);
// At most `length` characters of a name, with "…" for the rest.
std::string ShortName(const std::string& name, size_t length);

// The versus opponent: from the service (name, id and picture) when `fetched` is given, else the
// computer player named `name` with a built-in portrait (none when the name is "Player"). Level
// the player's own plus 0 to 2; coins (10 to own level x 10, excluded) x 100.
std::shared_ptr<Player> Versus(const ServicePlayer* fetched, const std::string& name);
// A championship entrant: fetched (coins 10 to 3000, excluded, x 100) or, without `fetched`, a
// filler named "Player" with coins (m to own level x 10, excluded) x 100.
std::shared_ptr<Player> Entrant(const ServicePlayer* fetched, int m);
}  // namespace Opponents
