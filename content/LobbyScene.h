#pragma once

class Scene;

// Scene 0: the start-up data, the splash, the main panel with the player panel and the start
// control, the money tip and the loading panel.
void BuildLobbyScene(Scene& scene);
