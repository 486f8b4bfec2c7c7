#include "content/ScreenKit.h"

#include "content/art/ArtLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "startup/CanvasScale.h"
#include "startup/Loading.h"

namespace ScreenKit {
Sprite Art(const std::string& path) {
    ArtLibrary::Register();
    std::shared_ptr<Sprite> s = Resources::Load<Sprite>(path);
    return s ? *s : Sprite{};
}

Button* ArtButton(Transform* parent, const std::string& name, const std::string& art, const std::string& text,
                  const Placement& at, int fontSize) {
    Button* b = UI::Button(parent, name, Art(art), text, at, fontSize);
    if (Transform* label = b->transform->FindChild("Text"))
        label->gameObject()->GetComponent<Text>()->color = Color::white();
    return b;
}

Canvas* ScaledCanvas(const std::string& name, int sortingOrder) {
    Canvas* canvas = UI::Canvas(name, sortingOrder);
    canvas->gameObject->AddComponent<CanvasScale>();
    return canvas;
}

Image* Block(Transform* parent, const std::string& name, const Placement& at, Color color) {
    return UI::Image(parent, name, {}, at, color);
}

void DispatchByName(Transform* root, const std::function<void(const std::string&)>& handler) {
    for (Button* b : root->gameObject()->GetComponentsInChildren<Button>(true)) {
        const std::string name = b->gameObject->name;
        b->onClick.AddListener([handler, name] { handler(name); });
    }
}

Loading* LoadingPanel(Transform* canvas) {
    Image* panel = UI::Image(canvas, "Loading", Art("UI/Background"), Placement::Fill());
    // Hidden before the component is added: showing the panel is what starts a load.
    panel->gameObject->SetActive(false);
    Transform* p = panel->transform;
    UI::Label(p, "Title", "Loading", 72, Placement::Center({800, 120}, {0, 200}));
    // The marker climbs along the track as the percentage rises (1.5 units a percent each way).
    Image* track = Block(p, "Track", Placement::Center({150, 150}, {-75, -150}), {1, 1, 1, 0.15f});
    Image* marker =
        UI::Image(track->transform, "Progress", Art("Icon/Ball/1"), Placement::At({0, 0}, {}, {48, 48}));
    auto* loading = panel->gameObject->AddComponent<Loading>();
    loading->progressImage = marker->rectTransform();
    loading->progressText = UI::Label(p, "Value", "0%", 56, Placement::Center({400, 100}, {0, -320}));
    return loading;
}
}  // namespace ScreenKit
