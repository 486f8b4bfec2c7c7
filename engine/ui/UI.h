#pragma once
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/platform/Debug.h"
#include "engine/render/DrawList2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Placement.h"

class Button;
class Canvas;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;

// Short builders for screens made in code. Every widget is a named child so screens find their
// parts by child path, and every builder returns the widget's main component.
namespace UI {
// A sprite showing the whole texture (null: none).
Sprite WholeSprite(const Texture2D* texture);
// A UI object: a GameObject with a RectTransform.
RectTransform* Rect(Transform* parent, const std::string& name, const Placement& at = Placement::Fill());
// A root canvas scaled from the 1080 x 1920 reference; `match` 0 keeps the width, 1 the height.
::Canvas* Canvas(const std::string& name, int sortingOrder = 0, float match = 0.0f);
// An empty container.
RectTransform* Panel(Transform* parent, const std::string& name, const Placement& at = Placement::Fill());
// A picture; without a sprite, a rectangle of colour.
::Image* Image(Transform* parent, const std::string& name, const Sprite& sprite, const Placement& at,
               Color color = Color::white());
// A text that does not catch the pointer.
::Text* Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
              const Placement& at, TextAnchor alignment = TextAnchor::MiddleCenter,
              Color color = Color::white());
// A button drawn by `sprite` (nine-sliced when the sprite has a border) with a child "Text" label,
// shrinking a little while pressed.
::Button* Button(Transform* parent, const std::string& name, const Sprite& sprite, const std::string& text,
                 const Placement& at, int fontSize = 40);
// A toggle drawn by `background` with a child "Checkmark" picture, optionally in a group.
::Toggle* Toggle(Transform* parent, const std::string& name, const Sprite& background,
                 const Sprite& checkmark, const Placement& at, ToggleGroup* group = nullptr);
// A scroll view: a clipping child "Viewport" around an empty "Content" stretched across it and
// anchored at the top (vertical) or the left (horizontal).
::ScrollRect* ScrollView(Transform* parent, const std::string& name, const Placement& at,
                         bool vertical = true);
// A one-line text box with a child "Text" and a grey child "Placeholder".
::InputField* InputField(Transform* parent, const std::string& name, const Placement& at,
                         const std::string& placeholder, int fontSize = 40);

// The component T of the object at `path` below root; logged and null when missing.
template <class T>
T* Get(Transform* root, const std::string& path) {
    Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) Debug::LogWarning("UI: nothing to use at " + path);
    return c;
}
}  // namespace UI
