#pragma once
#include <functional>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"
#include "engine/ui/Placement.h"

class Button;
class Canvas;
class GameObject;
class Image;
class Loading;
class Text;
class Transform;

// Building blocks shared by the screens made in code.
namespace ScreenKit {
// The warm colour of values that stand out (amounts, totals).
inline constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1};

// Dark text on the light interface pictures (panels, slots).
inline constexpr Color kInk{0.1f, 0.14f, 0.35f, 1};

// The interface picture at a resource path ("UI/Panel", "UI/Button/Green"); none when unknown.
Sprite Art(const std::string& path);
// A button drawn by the picture at `art` with a white label.
Button* ArtButton(Transform* parent, const std::string& name, const std::string& art, const std::string& text,
                  const Placement& at, int fontSize = 56);
// A root canvas scaled from the 1080 x 1920 reference as the screen's shape asks (CanvasScale).
Canvas* ScaledCanvas(const std::string& name, int sortingOrder);
// A player's box in the colour of the player's side: the round portrait "Icon" (its "IconRound",
// holding the picture "HeadIcon"), the "Name" under it and "Level"/"Value".
GameObject* PlayerBox(Transform* parent, const std::string& name, const Placement& at, Color colour);
// A plain coloured rectangle.
Image* Block(Transform* parent, const std::string& name, const Placement& at, Color color);
// Calls `handler` with the button's name whenever a button below root is clicked.
void DispatchByName(Transform* root, const std::function<void(const std::string&)>& handler);
// The loading panel, hidden, over everything under `canvas`.
Loading* LoadingPanel(Transform* canvas);
}  // namespace ScreenKit
