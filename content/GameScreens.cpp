/*
 * Supplies the building blocks from which a game scene is put together: the world with its
 * templates and shared materials, the camera's opening move, score-card frames, the pin diagram,
 * hints and panels. The functions keep no state of their own; they create objects under the parent
 * they are given and hand back pointers, or store them in the component that will drive them.
 * BuildGameWorld comes first, since it registers the templates and makes the camera that
 * AddOpeningMove needs. Child names and the order of creation matter: names are used to find
 * widgets, and later siblings are drawn over earlier ones.
 */
#include "content/GameScreens.h"

#include "bowling/CameraAnimation.h"
#include "bowling/GameHelp.h"
#include "bowling/GameTips.h"
#include "bowling/MaterialsManage.h"
#include "bowling/PinDiagram.h"
#include "bowling/ScoreCore.h"
#include "bowling/ThrowCycle.h"
#include "content/BowlingPrefabs.h"
#include "content/CommonScene.h"
#include "content/ScreenKit.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueDressing.h"
#include "content/venue/VenueLayout.h"
#include "core/GlobalVariable.h"
#include "engine/flow/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "save/ProductConfig.h"

namespace {
using ScreenKit::Art;

// Dark text on the light parts of the interface pictures.
constexpr Color kInk{0.1f, 0.14f, 0.35f, 1};
// Four frames of 196, each followed by a gap of 4, and one of 240 make a row of 1040, the width of
// the single-player score card.
constexpr float kFrameWidth = 196.0f;
constexpr float kLastFrameWidth = 240.0f;
constexpr float kFrameHeight = 230.0f;

// The venue template: its root stands where a rack placed at ThrowCycle::kRackInVenue lands on
// the pin deck; the lane and its surroundings keep their world places below it.
GameObject* BuildVenueTemplate(Transform* parent) {
    GameObject* root = GameObject::Create(GameScreens::kVenue, parent);
    // A rack placed at kRackInVenue below this root ends up at origin + kRackInVenue, which is
    // kRackPosition.
    const Vector3 origin = VenueLayout::kRackPosition - ThrowCycle::kRackInVenue;
    root->transform()->SetPosition(origin);
    GameObject* venue = BuildVenue(root->transform());
    // Cancels the root's offset: origin + (-origin) is zero, so the lane can be modelled in world
    // coordinates. Without it the lane would shift along with the root.
    venue->transform()->SetLocalPosition(-origin);
    DressVenue(venue);
    GameObject* shadow = GameObject::Create("LaneShadow", root->transform());
    shadow->tag = "LaneShadow";
    return root;
}

// Returns the label, not its background. The label is a child of the background, so its path
// within a frame is, for example, "Ball1Bg/Ball1".
Text* Cell(Transform* parent, const std::string& name, const Placement& at, int fontSize) {
    Image* bg = UI::Image(parent, name + "Bg", Art("UI/Slot"), at);
    return UI::Label(bg->transform, name, "", fontSize, Placement::Fill(), TextAnchor::MiddleCenter);
}
}  // namespace

// The ball, rack and venue templates are registered before the pool is created, so their names are
// known by the time it can ask for one.
Camera* GameScreens::BuildGameWorld() {
    GameObject::Create("GameData")->AddComponent<ProductConfig>();
    RegisterBowlingPrefabs();
    RegisterVenue();
    GameObject::Create("GamePool")->AddComponent<ObjectPool>("GamePool");
    Camera* camera = BuildSceneBasics();
    auto* looks = GameObject::Create("MaterialsManage")->AddComponent<MaterialsManage>();
    // These are the same material objects the balls, pins and lane use, not copies, so a change
    // made through this component shows on the equipment at once.
    looks->ballMaterial = SharedBallMaterial();
    looks->pinMaterial = SharedPinMaterial();
    looks->laneMaterial = SharedLaneMaterial();
    return camera;
}

// The object name is what the scene's dispatcher matches. The glyph ignores taps so that they land
// on the button beneath it.
void GameScreens::PauseButton(Transform* parent) {
    Button* pause = UI::Button(parent, "PauseButton", Art("UI/RoundButton/Blue"), "",
                               Placement::At({0, 0}, {40, 40}, {130, 130}));
    UI::Image(pause->transform, "Glyph", Art("UI/Glyph/Pause"), Placement::Fill(30))->raycastTarget = false;
}

// Registers the function that builds the venue, under the same name the built root object gets.
void GameScreens::RegisterVenue() {
    Prefabs::Register(kVenue, BuildVenueTemplate);
}

void GameScreens::AddOpeningMove(Camera* camera, ThrowCycle* game, std::function<void()> onEnd) {
    auto* clip = camera->gameObject->AddComponent<CameraAnimation>();
    // The second key is the default throwing view itself, so play goes on from there without a
    // jump.
    clip->keys = {{0.0f, {0.0f, 2.4f, 1.5f}, {22.0f, 0.0f, 0.0f}},
                  {1.6f, GlobalVariable::cameraDefaultPostion, GlobalVariable::cameraDefaultRotation}};
    clip->onEnd = std::move(onEnd);
    // Nothing is started here; the clip is handed to the throw cycle, and `onEnd` stays with the
    // clip.
    game->gameStartAnimation = clip;
}

// Gives 1040 at scale 1 and 520 at scale 0.5. The gaps are scaled too, so a caller laying out a
// smaller row must step by the frame's width plus 4 times the scale.
float GameScreens::RowWidth(float scale) {
    return (4 * (kFrameWidth + 4) + kLastFrameWidth) * scale;
}

// Lays the frame out at full size and shrinks it through its transform, so the measures inside it
// need no scaling. `f` counts from 0 while the number shown counts from 1.
GameScreens::Frame GameScreens::BuildFrame(Transform* parent, int f, float x, float scale) {
    Frame out;
    const int balls = f == ScoreCore::LastFrame ? 3 : 2;
    const float width = f == ScoreCore::LastFrame ? kLastFrameWidth : kFrameWidth;
    // The width as seen on screen, without the gap, so the caller can add it straight to its x.
    out.width = width * scale;
    RectTransform* frame = UI::Panel(parent, "ScoreItem" + std::to_string(f),
                                     Placement::At({0, 1}, {x, 0}, {width, kFrameHeight}));
    frame->transform->SetLocalScale({scale, scale, 1});
    // With the pivot at the top left, scaling shrinks the frame toward `x` and the top edge, and
    // not toward its middle.
    frame->SetPivot({0, 1});
    out.root = frame->transform;
    // Created before the back, so it lies behind it; the inset of -6 lets it stick out by 6 on
    // each side as a rim. It stays hidden until the frame is in play.
    out.block = UI::Image(frame->transform, "Block", Art("UI/FrameSelected"), Placement::Fill(-6));
    out.block->gameObject->SetActive(false);
    UI::Image(frame->transform, "Back", Art("UI/Frame"), Placement::Fill());
    UI::Label(frame->transform, "Number", std::to_string(f + 1), 28,
              Placement::At({0.5f, 1}, {0, -4}, {60, 36}), TextAnchor::MiddleCenter, kInk)
        ->SetBold(true);
    // An ordinary frame gives (196 - 24) / 2 = 86, so cells 80 wide start at 12 and 98. The last
    // frame gives (240 - 24) / 3 = 72, so cells 66 wide start at 12, 84 and 156.
    const float cell = (width - 24) / balls;
    for (int b = 0; b < balls; ++b)
        out.cells.push_back(Cell(frame->transform, "Ball" + std::to_string(b + 1),
                                 Placement::At({0, 1}, {12 + b * cell, -46}, {cell - 6, 76}), 48));
    // Added after the throw cells, because users of the frame rely on the score cell being the
    // last entry.
    out.cells.push_back(
        Cell(frame->transform, "Score", Placement::At({0.5f, 0}, {0, 12}, {width - 24, 88}), 56));
    return out;
}

void GameScreens::BuildTipsAndHints(Transform* canvas) {
    // The widest word is wider than the screen: the words show at 85 %.
    RectTransform* holder = UI::Panel(canvas, "TipsArea", Placement::Center({1080, 400}, {0, 250}));
    holder->transform->SetLocalScale({0.85f, 0.85f, 1});
    Image* word = UI::Image(holder->transform, "Tips", Art("UI/Tips/letGo"), Placement::Center({600, 200}));
    word->raycastTarget = false;
    // Hidden by scale and not by switching the object off, so the GameTips component on it stays
    // active.
    word->transform->SetLocalScale(Vector3::zero());
    auto* tips = word->gameObject->AddComponent<GameTips>();
    tips->strike = Art("UI/Tips/strike");
    tips->sharp = Art("UI/Tips/sharp");
    tips->letSharp = Art("UI/Tips/letSharp");
    tips->letGo = Art("UI/Tips/letGo");
    tips->tips = word;

    // The hints sit over the lower half, where the finger and the phone are; hidden until played.
    RectTransform* hints = UI::Panel(canvas, "GameHelp", Placement::Center({600, 600}, {0, -420}));
    auto* help = hints->gameObject->AddComponent<GameHelp>();
    // Each pair ties a template name to the GameHelp field that receives its armature.
    for (auto [name, slot] :
         {std::pair{"HandArmature", &help->helpArmature}, {"PhoneArmature", &help->phoneArmature}}) {
        GameObject* hint = Prefabs::Instantiate(name, hints->transform);
        // A template that can't be made leaves its field untouched, and the other hint is still
        // built.
        if (!hint) continue;
        *slot = hint->GetComponent<Armature>();
        hint->SetActive(false);
    }
}

// Both rows use the same child names, so one path below the row finds the matching widget for
// either side.
Image* GameScreens::ResultPanel(Transform* canvas, Color side1, Color side2) {
    Image* panel = ScreenKit::Block(canvas, "GameOver", Placement::Fill(), {0.02f, 0.02f, 0.08f, 0.75f});
    Image* box =
        UI::Image(panel->transform, "Box", Art("UI/PanelDark"), Placement::Center({940, 1160}, {0, -40}));
    box->raycastTarget = false;
    Image* word = UI::Image(panel->transform, "WinOrLose", Art("UI/Words/YouWin"),
                            Placement::Center({700, 220}, {0, 360}));
    word->raycastTarget = false;
    RectTransform* scoresRoot =
        UI::Panel(panel->transform, "Socres", Placement::Center({900, 600}, {0, -20}));
    const char* rows[] = {"ServerScore", "ClientScore"};
    for (int i = 0; i < 2; ++i) {
        // The rows start at 0 and -300 and are 280 high, which leaves a gap of 20 and ends the
        // second at -580, inside the 600 of their parent.
        RectTransform* row =
            UI::Panel(scoresRoot->transform, rows[i], Placement::At({0.5f, 1}, {0, -i * 300.0f}, {880, 280}));
        // `side1` colours the "ServerScore" row and `side2` the "ClientScore" row.
        UI::Image(row->transform, "Back", Art("UI/Panel"), Placement::Fill(), i == 0 ? side1 : side2);
        Image* winner = UI::Image(row->transform, "Winner", Art("UI/Glyph/Trophy"),
                                  Placement::At({1, 1}, {-20, -20}, {90, 90}), ScreenKit::kAccent);
        // The marks start hidden on both sides; whoever fills in the result shows the right one.
        winner->gameObject->SetActive(false);
        UI::Image(row->transform, "Icon", Art("Icon/Default"), Placement::At({0, 0.5f}, {30, 0}, {180, 180}));
        UI::Label(row->transform, "Name", "", 48, Placement::At({0, 1}, {240, -30}, {500, 70}),
                  TextAnchor::MiddleLeft)
            ->SetBold(true);
        RectTransform* score =
            UI::Panel(row->transform, "Score", Placement::At({0, 0.5f}, {240, -10}, {500, 70}));
        UI::Label(score->transform, "TotalScore", "", 54, Placement::Fill(), TextAnchor::MiddleLeft,
                  ScreenKit::kAccent)
            ->SetBold(true);
        UI::Label(row->transform, "Time", "", 40, Placement::At({0, 0}, {240, 30}, {500, 60}),
                  TextAnchor::MiddleLeft);
    }
    panel->gameObject->SetActive(false);
    return panel;
}

// A panel over the game, hidden until shown, with its title and controls.
Image* GameScreens::Panel(Transform* canvas, const std::string& name, const std::string& title,
                          float height) {
    // This full-screen backing is what gets returned, and the box hangs below it, so switching it
    // on or off takes the whole panel along.
    Image* dim = ScreenKit::Block(canvas, name, Placement::Fill(), {0.02f, 0.02f, 0.08f, 0.65f});
    Image* box = UI::Image(dim->transform, "Box", Art("UI/PanelDark"), Placement::Center({820, height}));
    // The ribbon is 900 wide on a box of 820, so it overhangs by 40 on each side; it ignores taps.
    Image* ribbon =
        UI::Image(box->transform, "Ribbon", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, 70}, {900, 200}));
    ribbon->raycastTarget = false;
    UI::Label(ribbon->transform, "Title", title, 76, Placement::Center({700, 110}, {0, 8}),
              TextAnchor::MiddleCenter, Color::white())
        ->SetBold(true);
    // Controls added to the box afterwards stay hidden as well, since their parent is inactive.
    dim->gameObject->SetActive(false);
    return dim;
}

// The small rack picture: the head pin at the front, four rows to the back.
void GameScreens::BuildPinDiagram(Transform* canvas, PinDiagram* (*add)(GameObject* area)) {
    // Made before the pins' area, so it lies behind them.
    UI::Image(canvas, "BottleBack", Art("UI/PanelDark"), Placement::At({1, 1}, {-30, -420}, {260, 230}),
              {1, 1, 1, 0.75f})
        ->raycastTarget = false;
    RectTransform* area = UI::Panel(canvas, "Bottle", Placement::At({1, 1}, {-40, -435}, {240, 200}));
    // The caller chooses the concrete component; `add` must return a valid one, as its fields are
    // set straight away.
    PinDiagram* diagram = add(area->gameObject);
    diagram->bottleOn = Art("UI/Bottle/On");
    diagram->bottleOff = Art("UI/Bottle/Off");
    for (int i = 0; i < PinDiagram::kPinCount; ++i) {
        // One pin spacing becomes 60 units: a pin 1.5 spacings right of the middle lands at 90,
        // and with half its 48 width reaches 114, inside the area's half width of 120.
        const float px = VenueLayout::kPinX[static_cast<size_t>(i)] / VenueLayout::kPinSpacing * 60.0f;
        // Rows are 50 apart and centred: row 0, the head pin's, is at -75 and row 3 at 75.
        const float py = VenueLayout::kPinRow[static_cast<size_t>(i)] * 50.0f - 75.0f;
        // The index is the pin's place in the VenueLayout tables, and each pin starts out shown as
        // standing.
        diagram->bottleImage[static_cast<size_t>(i)] =
            UI::Image(area->transform, "Pin" + std::to_string(i), diagram->bottleOn,
                      Placement::Center({48, 48}, {px, py}));
    }
}
