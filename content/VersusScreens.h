#pragma once

class Lobby;

// The lobby's versus screens: the matchmaking screen in the "personal" panel and the championship's
// bracket in the "Championships" panel; the panels, the main panel and the loading panel are the
// lobby's.
namespace VersusScreens {
void Build(Lobby* lobby);
}  // namespace VersusScreens
