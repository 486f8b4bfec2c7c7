#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Placement.h"

class Camera;
class GameObject;
class PinDiagram;
class Image;
class Text;
class ThrowCycle;
class Transform;

// The pieces the game scenes share: the venue template, the camera's opening move, score-card
// frames, the tips and hints, and the panels over the game.
namespace GameScreens {
// What a game scene plays in: the catalogue, the ball and rack templates, the venue template, the
// pool "GamePool", the camera, light and sound, and the looks of the equipment; returns the camera.
Camera* BuildGameWorld();
// The pause control, bottom left.
void PauseButton(Transform* parent);

// The venue template's name, registered by RegisterVenue.
inline constexpr const char* kVenue = "GameScene";
void RegisterVenue();

// From high over the lane, looking at the pins, back to the throwing view; `onEnd` then.
void AddOpeningMove(Camera* camera, ThrowCycle* game, std::function<void()> onEnd);

// One frame of a score card: the highlight behind, the frame number, the throw cells (two, three
// in the last frame) over the frame-score cell. `scale` sizes the whole frame from 230 high.
struct Frame {
    Transform* root = nullptr;
    Image* block = nullptr;
    std::vector<Text*> cells;  // the throw cells in order, then the frame-score cell
    float width = 0;
};
Frame BuildFrame(Transform* parent, int frame, float x, float scale = 1.0f);
// The width of a row of five frames at `scale`.
float RowWidth(float scale = 1.0f);

// The small rack picture at the top right, its diagram component made by `add` on its area.
void BuildPinDiagram(Transform* canvas, PinDiagram* (*add)(GameObject* area));
// The tip words over the lane and the hand and phone hints.
void BuildTipsAndHints(Transform* canvas);
// The game-over panel, hidden until shown: the box, the result word "WinOrLose" and under "Socres"
// a row per side ("ServerScore", "ClientScore") in the side's colour, each with its "Winner" mark
// (hidden), "Icon", "Name", "Score"/"TotalScore" and "Time".
Image* ResultPanel(Transform* canvas, Color side1, Color side2);
// A panel over the game, hidden until shown, with its title ribbon; the box is its child "Box".
Image* Panel(Transform* canvas, const std::string& name, const std::string& title, float height = 900);
}  // namespace GameScreens
