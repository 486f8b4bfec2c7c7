#pragma once

class Scene;

// Scene 3: the versus and championship game.
void BuildVersusScene(Scene& scene);
