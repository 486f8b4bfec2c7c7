#include "content/GameScene.h"

#include <string>

#include "bowling/Bottle.h"
#include "bowling/CameraAnimation.h"
#include "bowling/GameHelp.h"
#include "bowling/GameManage.h"
#include "bowling/GameTips.h"
#include "bowling/MaterialsManage.h"
#include "bowling/ScoreItem.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "save/ProductConfig.h"

namespace {
using ScreenKit::Art;
using ScreenKit::Block;

constexpr const char* kVenue = "GameScene";
// Dark text on the light parts of the interface pictures.
constexpr Color kInk{0.1f, 0.14f, 0.35f, 1};

// The venue template: its root stands where a rack placed at ThrowCycle::kRackInVenue lands on
// the pin deck; the lane and its surroundings keep their world places below it.
GameObject* BuildVenueTemplate(Transform* parent) {
    GameObject* root = GameObject::Create(kVenue, parent);
    const Vector3 origin = VenueLayout::kRackPosition - ThrowCycle::kRackInVenue;
    root->transform()->SetPosition(origin);
    GameObject* venue = BuildVenue(root->transform());
    venue->transform()->localPosition = -origin;
    DressVenue(venue);
    GameObject* shadow = GameObject::Create("LaneShadow", root->transform());
    shadow->tag = "LaneShadow";
    return root;
}

// From high over the lane, looking at the pins, back to the throwing view.
void AddOpeningMove(Camera* camera, GameManage* game) {
    auto* clip = camera->gameObject->AddComponent<CameraAnimation>();
    clip->keys = {{0.0f, {0.0f, 2.4f, 1.5f}, {22.0f, 0.0f, 0.0f}},
                  {1.6f, GlobalVariable::cameraDefaultPostion, GlobalVariable::cameraDefaultRotation}};
    clip->onEnd = [game] { game->GameStart(); };
    game->gameStartAnimation = clip;
}

Text* Cell(Transform* parent, const std::string& name, const Placement& at, int fontSize) {
    Image* bg = UI::Image(parent, name + "Bg", Art("UI/Slot"), at);
    return UI::Label(bg->transform, name, "", fontSize, Placement::Fill(), TextAnchor::MiddleCenter);
}

// Five frames across the top: two throw cells over a frame-score cell (three in the last frame),
// with the highlight of the frame in play behind each.
void BuildScoreCard(Transform* canvas, GameManage* game) {
    RectTransform* card = UI::Panel(canvas, "ScoreCard", Placement::At({0.5f, 1}, {0, -40}, {1040, 230}));
    float x = 0;
    for (int f = 0; f < ScoreCore::FrameCount; ++f) {
        const int balls = f == ScoreCore::LastFrame ? 3 : 2;
        const float width = f == ScoreCore::LastFrame ? 240.0f : 196.0f;
        RectTransform* frame = UI::Panel(card->transform, "ScoreItem" + std::to_string(f),
                                         Placement::At({0, 1}, {x, 0}, {width, 230}));
        x += width + 4;
        Image* block = UI::Image(frame->transform, "Block", Art("UI/FrameSelected"), Placement::Fill(-6));
        block->gameObject->SetActive(false);
        UI::Image(frame->transform, "Back", Art("UI/Frame"), Placement::Fill());
        UI::Label(frame->transform, "Number", std::to_string(f + 1), 28,
                  Placement::At({0.5f, 1}, {0, -4}, {60, 36}), TextAnchor::MiddleCenter, kInk)
            ->bold = true;
        auto* item = frame->gameObject->AddComponent<ScoreItem>();
        item->card = &game->card();
        item->index = f;
        item->block = block;
        const float cell = (width - 24) / balls;
        for (int b = 0; b < balls; ++b)
            item->scoreTexts.push_back(Cell(frame->transform, "Ball" + std::to_string(b + 1),
                                            Placement::At({0, 1}, {12 + b * cell, -46}, {cell - 6, 76}), 48));
        item->scoreTexts.push_back(
            Cell(frame->transform, "Score", Placement::At({0.5f, 0}, {0, 12}, {width - 24, 88}), 56));
        game->scoreItems[static_cast<size_t>(f)] = item;
    }
    // A dark strip under the name and the total keeps them readable over any lane.
    UI::Image(canvas, "PlayerBar", Art("UI/PanelDark"), Placement::At({0.5f, 1}, {0, -280}, {1040, 130}),
              {1, 1, 1, 0.75f})
        ->raycastTarget = false;
    game->totalScore = UI::Label(canvas, "Total", "Total : 0", 56,
                                 Placement::At({1, 1}, {-40, -290}, {500, 70}), TextAnchor::MiddleRight);
}

void BuildPlayer(Transform* canvas, GameManage* game) {
    game->playerIcon =
        UI::Image(canvas, "PlayerIcon", Art("Icon/Default"), Placement::At({0, 1}, {40, -290}, {110, 110}));
    game->playerName = UI::Label(canvas, "PlayerName", "Player", 44,
                                 Placement::At({0, 1}, {170, -300}, {400, 60}), TextAnchor::MiddleLeft);
}

}  // namespace

// The small rack picture: the head pin at the front, four rows to the back.
void GameScenePieces::BuildPinDiagram(Transform* canvas, PinDiagram* (*add)(GameObject* area)) {
    UI::Image(canvas, "BottleBack", Art("UI/PanelDark"), Placement::At({1, 1}, {-30, -420}, {260, 230}),
              {1, 1, 1, 0.75f})
        ->raycastTarget = false;
    RectTransform* area = UI::Panel(canvas, "Bottle", Placement::At({1, 1}, {-40, -435}, {240, 200}));
    PinDiagram* diagram = add(area->gameObject);
    diagram->bottleOn = Art("UI/Bottle/On");
    diagram->bottleOff = Art("UI/Bottle/Off");
    for (int i = 0; i < PinDiagram::kPinCount; ++i) {
        const float px = VenueLayout::kPinX[static_cast<size_t>(i)] / VenueLayout::kPinSpacing * 60.0f;
        const float py = VenueLayout::kPinRow[static_cast<size_t>(i)] * 50.0f - 75.0f;
        diagram->bottleImage[static_cast<size_t>(i)] =
            UI::Image(area->transform, "Pin" + std::to_string(i), diagram->bottleOn,
                      Placement::Center({48, 48}, {px, py}));
    }
}

void GameScenePieces::BuildTipsAndHints(Transform* canvas) {
    // The widest word is wider than the screen: the words show at 85 %.
    RectTransform* holder = UI::Panel(canvas, "TipsArea", Placement::Center({1080, 400}, {0, 250}));
    holder->transform->localScale = {0.85f, 0.85f, 1};
    Image* word = UI::Image(holder->transform, "Tips", Art("UI/Tips/letGo"), Placement::Center({600, 200}));
    word->raycastTarget = false;
    word->transform->localScale = Vector3::zero();
    auto* tips = word->gameObject->AddComponent<GameTips>();
    tips->strike = Art("UI/Tips/strike");
    tips->sharp = Art("UI/Tips/sharp");
    tips->letSharp = Art("UI/Tips/letSharp");
    tips->letGo = Art("UI/Tips/letGo");
    tips->tips = word;

    // The hints sit over the lower half, where the finger and the phone are; hidden until played.
    RectTransform* hints = UI::Panel(canvas, "GameHelp", Placement::Center({600, 600}, {0, -420}));
    auto* help = hints->gameObject->AddComponent<GameHelp>();
    for (auto [name, slot] :
         {std::pair{"HandArmature", &help->helpArmature}, {"PhoneArmature", &help->phoneArmature}}) {
        GameObject* hint = Prefabs::Instantiate(name, hints->transform);
        if (!hint) continue;
        *slot = hint->GetComponent<Armature>();
        hint->SetActive(false);
    }
}

// A panel over the game, hidden until shown, with its title and controls.
Image* GameScenePieces::Panel(Transform* canvas, const std::string& name, const std::string& title,
                              float height) {
    Image* dim = Block(canvas, name, Placement::Fill(), {0.02f, 0.02f, 0.08f, 0.65f});
    Image* box = UI::Image(dim->transform, "Box", Art("UI/PanelDark"), Placement::Center({820, height}));
    Image* ribbon =
        UI::Image(box->transform, "Ribbon", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, 70}, {900, 200}));
    ribbon->raycastTarget = false;
    UI::Label(ribbon->transform, "Title", title, 76, Placement::Center({700, 110}, {0, 8}),
              TextAnchor::MiddleCenter, Color::white())
        ->bold = true;
    dim->gameObject->SetActive(false);
    return dim;
}

namespace {
using GameScenePieces::Panel;

void BuildPanels(Transform* canvas, GameManage* game) {
    // Made first, so every panel covers it.
    Button* pauseButton = UI::Button(canvas, "PauseButton", Art("UI/RoundButton/Blue"), "",
                                     Placement::At({0, 0}, {40, 40}, {130, 130}));
    UI::Image(pauseButton->transform, "Glyph", Art("UI/Glyph/Pause"), Placement::Fill(30))->raycastTarget =
        false;
    Image* result = Panel(canvas, "Result", "Game Over");
    Transform* box = result->transform->FindChild("Box");
    // Over the box, at the path the controller writes the total to.
    RectTransform* score = UI::Panel(result->transform, "Score", Placement::Center({600, 360}, {0, 170}));
    UI::Image(score->transform, "Shine", Art("UI/Shine"), Placement::Center({560, 560}, {0, -40}),
              {1, 0.85f, 0.4f, 0.7f})
        ->raycastTarget = false;
    UI::Label(score->transform, "Label", "Your score", 52, Placement::At({0.5f, 1}, {0, 0}, {600, 70}),
              TextAnchor::MiddleCenter, {0.7f, 0.8f, 1, 1});
    Text* value =
        UI::Label(score->transform, "Value", "0", 160, Placement::At({0.5f, 0}, {0, 20}, {600, 220}),
                  TextAnchor::MiddleCenter, ScreenKit::kAccent);
    value->bold = true;
    // The game in three numbers, filled in at the end.
    RectTransform* stats = UI::Panel(result->transform, "Stats", Placement::Center({780, 190}, {0, -110}));
    const std::pair<const char*, const char*> columns[] = {
        {"Strikes", "Strikes"}, {"Spares", "Spares"}, {"Best", "Best frame"}};
    for (int i = 0; i < 3; ++i) {
        RectTransform* column =
            UI::Panel(stats->transform, columns[i].first, Placement::At({0, 1}, {i * 260.0f, 0}, {260, 190}));
        UI::Label(column->transform, "Label", columns[i].second, 38,
                  Placement::At({0.5f, 1}, {0, 0}, {260, 50}), TextAnchor::MiddleCenter, {0.7f, 0.8f, 1, 1});
        UI::Label(column->transform, "Value", "0", 72, Placement::At({0.5f, 1}, {0, -50}, {260, 90}),
                  TextAnchor::MiddleCenter, Color::white())
            ->bold = true;
        UI::Label(column->transform, "Frame", "", 32, Placement::At({0.5f, 0}, {0, 0}, {260, 44}),
                  TextAnchor::MiddleCenter, {0.7f, 0.8f, 1, 1});
    }
    ScreenKit::ArtButton(box, "Again", "UI/Button/Green", "Play again",
                         Placement::Center({360, 150}, {-195, -330}), 52);
    ScreenKit::ArtButton(box, "Menu", "UI/Button/Orange", "Lobby", Placement::Center({360, 150}, {195, -330}),
                         52);
    game->result = result->gameObject;

    for (bool forAd : {false, true}) {
        // The plain pause box holds its two controls; the advert's box has room for the advert too.
        Image* panel = Panel(canvas, forAd ? "PauseForAd" : "Pause", "Paused", forAd ? 900.0f : 640.0f);
        Transform* b = panel->transform->FindChild("Box");
        if (forAd) UI::Panel(b, "NativeAd", Placement::Center({700, 300}, {0, 160}));
        const float top = forAd ? -120.0f : 40.0f;
        ScreenKit::ArtButton(b, "Resume", "UI/Button/Green", "Resume",
                             Placement::Center({520, 150}, {0, top}));
        ScreenKit::ArtButton(b, "Menu", "UI/Button/Orange", "Lobby",
                             Placement::Center({520, 150}, {0, top - 190}));
        (forAd ? game->pauseForAd : game->pause) = panel->gameObject;
    }
}
}  // namespace

const char* GameScenePieces::RegisterVenue() {
    Prefabs::Register(kVenue, BuildVenueTemplate);
    return kVenue;
}

void BuildGameScene(Scene&) {
    GameObject::Create("GameData")->AddComponent<ProductConfig>();
    RegisterBowlingPrefabs();
    GameScenePieces::RegisterVenue();
    GameObject::Create("GamePool")->AddComponent<ObjectPool>("GamePool");
    Camera* camera = BuildSceneBasics();
    auto* looks = GameObject::Create("MaterialsManage")->AddComponent<MaterialsManage>();
    looks->ballMaterial = SharedBallMaterial();
    looks->pinMaterial = SharedPinMaterial();
    looks->laneMaterial = SharedLaneMaterial();

    // Configured in full before it wakes.
    GameObject* controller = GameObject::Create("GameManage");
    controller->SetActive(false);
    auto* game = controller->AddComponent<GameManage>();
    game->scenes = {kVenue};
    AddOpeningMove(camera, game);

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;
    BuildScoreCard(root, game);
    BuildPlayer(root, game);
    GameScenePieces::BuildPinDiagram(
        root, [](GameObject* area) -> PinDiagram* { return area->AddComponent<Bottle>(); });
    GameScenePieces::BuildTipsAndHints(root);
    BuildPanels(root, game);
    game->loading = ScreenKit::LoadingPanel(root);
    ScreenKit::DispatchByName(root, [game](const std::string& name) {
        if (name == "PauseButton")
            game->GamePause();
        else if (name == "Resume")
            game->GameResume();
        else if (name == "Menu")
            game->Menu();
        else if (name == "Again")
            game->PlayAgain();
    });
    controller->SetActive(true);
}
