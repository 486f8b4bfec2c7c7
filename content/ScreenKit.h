#pragma once
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Placement.h"

class Canvas;
class Image;
class Loading;
class Text;
class Transform;

// Building blocks shared by the screens made in code.
namespace ScreenKit {
// Colours of the screens until the interface pictures take their place.
inline constexpr Color kPanel{0.08f, 0.10f, 0.18f, 0.92f};
inline constexpr Color kCell{1, 1, 1, 0.9f};
inline constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1};

// A root canvas scaled from the 1080 x 1920 reference as the screen's shape asks (CanvasScale).
Canvas* ScaledCanvas(const std::string& name, int sortingOrder);
// A plain coloured rectangle.
Image* Block(Transform* parent, const std::string& name, const Placement& at, Color color);
// Calls `handler` with the button's name whenever a button below root is clicked.
void DispatchByName(Transform* root, const std::function<void(const std::string&)>& handler);
// The loading panel, hidden, over everything under `canvas`.
Loading* LoadingPanel(Transform* canvas);
}  // namespace ScreenKit
