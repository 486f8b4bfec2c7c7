#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/Player.h"
#include "versus/ProfileWebService.h"

// The championship's eight-entrant bracket in GlobalVariable: pairs (0,1) (2,3) (4,5) (6,7), halves
// 0-3 and 4-7; each entrant's playerChampionshipLevel is the stage it has reached, and
// championshipsLevel the local player's.
namespace Bracket {
inline constexpr int kEntrants = 8;
inline constexpr int kChampion = 4;  // championshipsLevel after the final is won

// The field: the fetched users (a filler with m = 5 where one is missing), fillers with m = 10 up
// to seven, the local player at level 1, in a random order. Sets championshipsPlayerList and
// chamoionshipMyPlayerIndex.
void Build(const std::vector<std::optional<ServicePlayer>>& fetched);
// The local player's pair partner in the group match.
int Partner(int position);
// The local player's opponent at the current championshipsLevel (1 to 3); null if none.
std::shared_ptr<Player> Opponent();
// A championship game's end: a loss ends the championship (level 1); a win raises the local
// player and decides the other pairs of that stage by a coin flip each.
void Advance(bool won);
// Level 1 again and an empty field.
void Reset();
}  // namespace Bracket
