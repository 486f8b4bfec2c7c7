#pragma once

// Registers the game's scenes with SceneManager: 0 "Lobby", 1 "Game" (single player),
// 2 "LanPvP" (entered by name), 3 "VersusGame" (versus and championship).
void RegisterGameScenes();
