#include "engine/ui/UI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace UI {
Sprite WholeSprite(const Texture2D* texture) {
    Sprite s;
    // Without a texture the default sprite is returned, as there is no size to read.
    if (!texture) return s;
    s.texture = texture;
    s.w = static_cast<float>(texture->width());
    s.h = static_cast<float>(texture->height());
    s.name = texture->name;
    return s;
}

RectTransform* Rect(Transform* parent, const std::string& name, const Placement& at) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    at.ApplyTo(rt);
    return rt;
}

::Canvas* Canvas(const std::string& name, int sortingOrder, float match) {
    RectTransform* rt = Rect(nullptr, name);
    auto* scaler = rt->gameObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    auto* canvas = rt->gameObject->AddComponent<::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Pointer input needs an EventSystem, so the first canvas makes one as a separate root object;
    // later canvases find it in `current` and add none.
    if (!EventSystem::current) Rect(nullptr, "EventSystem")->gameObject->AddComponent<EventSystem>();
    // Last, once the scaler's match and the sorting order are set, so the layout does not have to
    // wait for the next draw pass.
    canvas->UpdateLayout();
    return canvas;
}

RectTransform* Panel(Transform* parent, const std::string& name, const Placement& at) {
    return Rect(parent, name, at);
}

::Image* Image(Transform* parent, const std::string& name, const Sprite& sprite, const Placement& at,
               Color color) {
    auto* img = Rect(parent, name, at)->gameObject->AddComponent<::Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    bool border = sprite.borderL > 0 || sprite.borderR > 0 || sprite.borderT > 0 || sprite.borderB > 0;
    if (border) img->SetType(::Image::Type::Sliced);
    return img;
}

::Text* Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
              const Placement& at, TextAnchor alignment, Color color) {
    auto* t = Rect(parent, name, at)->gameObject->AddComponent<::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(alignment);
    t->SetColor(color);
    t->raycastTarget = false;
    return t;
}

::Button* Button(Transform* parent, const std::string& name, const Sprite& sprite, const std::string& text,
                 const Placement& at, int fontSize) {
    ::Image* bg = Image(parent, name, sprite, at);
    auto* b = bg->gameObject->AddComponent<::Button>();
    b->pressedScale = 0.95f;
    Label(bg->transform, "Text", text, fontSize, Placement::Fill(), TextAnchor::MiddleCenter, Color::black());
    return b;
}

::Toggle* Toggle(Transform* parent, const std::string& name, const Sprite& background,
                 const Sprite& checkmark, const Placement& at, ToggleGroup* group) {
    ::Image* bg = Image(parent, name, background, at);
    ::Image* check = Image(bg->transform, "Checkmark", checkmark, Placement::Fill());
    // The picture covers the whole background; left as a target, it would be hit instead of the
    // object that carries the Toggle.
    check->raycastTarget = false;
    auto* t = bg->gameObject->AddComponent<::Toggle>();
    t->graphic = check;
    t->SetGroup(group);
    return t;
}

::ScrollRect* ScrollView(Transform* parent, const std::string& name, const Placement& at, bool vertical) {
    RectTransform* root = Rect(parent, name, at);
    // A clear picture so a drag on empty space between items still catches the pointer.
    ::Image* viewport = Image(root->transform, "Viewport", {}, Placement::Fill(), Color::clear());
    viewport->gameObject->AddComponent<RectMask2D>();
    // The first two pairs are the anchors: (0, 1) to (1, 1) is the full width along the top edge,
    // (0, 0) to (0, 1) the full height along the left edge.
    Placement c = vertical ? Placement{{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}}
                           : Placement{{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}};
    RectTransform* content = Rect(viewport->transform, "Content", c);
    // Sits on the root, not on the viewport, so the object named by the caller is the one that
    // holds the ScrollRect.
    auto* sr = root->gameObject->AddComponent<ScrollRect>();
    sr->viewport = viewport->rectTransform();
    sr->content = content;
    sr->horizontal = !vertical;
    sr->vertical = vertical;
    return sr;
}

::InputField* InputField(Transform* parent, const std::string& name, const Placement& at,
                         const std::string& placeholder, int fontSize) {
    ::Image* bg = Image(parent, name, {}, at);
    ::Text* hint = Label(bg->transform, "Placeholder", placeholder, fontSize, Placement::Fill(16),
                         TextAnchor::MiddleLeft, Color::gray());
    ::Text* text = Label(bg->transform, "Text", "", fontSize, Placement::Fill(16), TextAnchor::MiddleLeft,
                         Color::black());
    text->SetWrap(false);
    text->SetRichText(false);
    auto* field = bg->gameObject->AddComponent<::InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}
}  // namespace UI
