#pragma once
#include <string>

class Scene;

// Scene 1, the single-player game: the venue templates, the pool "GamePool", the camera with its
// opening move, the light, the controller, and the game screen (score card, total, player, pin
// diagram, tips, hints, result, pause and loading panels).
void BuildGameScene(Scene& scene);

class GameObject;
class Image;
class PinDiagram;
class Transform;

// Pieces the other game scenes share with this one.
namespace GameScenePieces {
// Registers the venue template and returns its name.
const char* RegisterVenue();
// The small rack picture at the top right, its diagram component made by `add` on its area.
void BuildPinDiagram(Transform* canvas, PinDiagram* (*add)(GameObject* area));
// The tips over the middle of the screen and the hand and phone hints over its lower half.
void BuildTipsAndHints(Transform* canvas);
// A panel over the game, hidden until shown, with its title over a box named "Box".
Image* Panel(Transform* canvas, const std::string& name, const std::string& title, float height = 900);
}  // namespace GameScenePieces
