#pragma once

class Scene;

// Scene 1, the single-player game: the venue templates, the pool "GamePool", the camera with its
// opening move, the light, the controller, and the game screen (score card, total, player, pin
// diagram, tips, hints, result, pause and loading panels).
void BuildGameScene(Scene& scene);
