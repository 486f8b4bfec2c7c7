/*
 * Builds ready-made pieces of interface in code: buttons, scaled canvases, a player box and the
 * loading panel. Pictures come through one lookup that gives an empty sprite for an unknown path,
 * so a missing picture does not stop a screen from being built. The functions keep no state; they
 * return raw pointers into the object tree so that callers can wire up the rest.
 */
#include "content/ScreenKit.h"

#include "content/art/ArtLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/GameObject.h"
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
    // Registering ahead of the lookup means a caller needs no set-up of its own before asking for
    // a picture.
    ArtLibrary::Register();
    std::shared_ptr<Sprite> s = Resources::Load<Sprite>(path);
    return s ? *s : Sprite{};
}

Button* ArtButton(Transform* parent, const std::string& name, const std::string& art, const std::string& text,
                  const Placement& at, int fontSize) {
    Button* b = UI::Button(parent, name, Art(art), text, at, fontSize);
    // The label is found by its object name, "Text"; a button without such a child is returned as
    // it is.
    if (Transform* label = b->transform->FindChild("Text"))
        label->gameObject()->GetComponent<Text>()->SetColor(Color::white());
    return b;
}

Canvas* ScaledCanvas(const std::string& name, int sortingOrder) {
    Canvas* canvas = UI::Canvas(name, sortingOrder);
    canvas->gameObject->AddComponent<CanvasScale>();
    return canvas;
}

GameObject* PlayerBox(Transform* parent, const std::string& name, const Placement& at, Color colour) {
    Image* box = UI::Image(parent, name, Art("UI/Panel"), at, colour);
    RectTransform* icon = UI::Panel(box->transform, "Icon", Placement::At({0.5f, 1}, {0, -30}, {220, 220}));
    // With no picture this is a flat dark backing; the head picture above it is inset by 8, which
    // leaves the backing visible as a rim.
    Image* round = UI::Image(icon->transform, "IconRound", {}, Placement::Fill(), {0.05f, 0.07f, 0.15f, 1});
    UI::Image(round->transform, "HeadIcon", Art("Icon/Default"), Placement::Fill(8));
    UI::Label(box->transform, "Name", "Player", 44, Placement::At({0.5f, 0}, {0, 90}, {360, 60}))
        ->SetBold(true);
    RectTransform* level = UI::Panel(box->transform, "Level", Placement::At({0.5f, 0}, {0, 30}, {300, 50}));
    UI::Label(level->transform, "Value", "Lv:1", 36, Placement::Fill(), TextAnchor::MiddleCenter,
              {1, 0.9f, 0.55f, 1});
    return box->gameObject;
}

Image* Block(Transform* parent, const std::string& name, const Placement& at, Color color) {
    return UI::Image(parent, name, {}, at, color);
}

// Attaches one listener to each button found at the time of the call, so a button added below root
// later is not connected.
void DispatchByName(Transform* root, const std::function<void(const std::string&)>& handler) {
    for (Button* b : root->gameObject()->GetComponentsInChildren<Button>(true)) {
        const std::string name = b->gameObject->name;
        // Handler and name are captured by value because the listener outlives this call; renaming
        // the object afterwards does not change what the handler receives.
        b->onClick.AddListener([handler, name] { handler(name); });
    }
}

Loading* LoadingPanel(Transform* canvas) {
    Image* panel = UI::Image(canvas, "Loading", Art("UI/Background"), Placement::Fill());
    // Hidden before the component is added: showing the panel is what starts a load.
    panel->gameObject->SetActive(false);
    Transform* p = panel->transform;
    UI::Label(p, "Title", "Loading", 72, Placement::Center({800, 120}, {0, 200}));
    // A bar that fills as the percentage rises, with a ball rolling along its front edge.
    constexpr float kBarWidth = 820.0f, kBarHeight = 56.0f;
    Image* track =
        UI::Image(p, "Track", Art("UI/PanelDark"),
                  Placement::Center({kBarWidth + 24, kBarHeight + 24}, {0, -150}), {1, 1, 1, 0.9f});
    Image* fill = Block(track->transform, "Fill", Placement::Fill(12), kAccent);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    // The loading component moves its marker diagonally, 1.5 units a percent each way; on a rail
    // turned a quarter of a right angle down and stretched to the bar, that is straight along it.
    constexpr float kDiagonal = 150.0f * 1.41421356f;  // the marker's path at 100 %
    // About 820 / 212.1 = 3.87. At 50 % the marker stands at (75, 75), 106.1 units along the
    // diagonal, which the stretch turns into 410, half the bar.
    constexpr float kStretch = kBarWidth / kDiagonal;
    RectTransform* rail = UI::Panel(track->transform, "Rail", Placement::At({0, 0.5f}, {12, 0}, {0, 0}));
    rail->transform->SetLocalRotation(Quaternion::Euler({0, 0, -45}));
    rail->transform->SetLocalScale({kStretch, kStretch, 1});
    Placement onRail = Placement::Center({84, 84});
    // The marker is measured from the rail's origin, so 0 % lies at the bar's left end, 12 units
    // inside the track like the fill.
    onRail.anchorMin = onRail.anchorMax = {0, 0};
    Image* marker = UI::Image(rail->transform, "Progress", Art("Icon/Ball/1"), onRail);
    // Undoes the rail's turn and, on the next line, its stretch, so the ball is drawn upright and
    // at its own size. This cancels exactly because the stretch is the same in x and y.
    marker->transform->SetLocalRotation(Quaternion::Euler({0, 0, 45}));
    marker->transform->SetLocalScale({1 / kStretch, 1 / kStretch, 1});
    auto* loading = panel->gameObject->AddComponent<Loading>();
    // These links are made while the panel is still hidden, so they are in place before a load can
    // start.
    loading->progressImage = marker->rectTransform();
    loading->progressFill = fill;
    loading->progressText = UI::Label(p, "Value", "0%", 56, Placement::Center({400, 100}, {0, -270}));
    return loading;
}
}  // namespace ScreenKit
