/*
 * Builds the single-player scene in code, with no scene data to load. The 3D world comes first,
 * then a switched-off controller, then the canvas pieces, each of which stores pointers to its
 * widgets in that controller. The controller is switched on at the very end, when those pointers
 * are set. Taps travel the other way: one dispatcher turns the name of the tapped control into a
 * call on the controller, so object names here are part of the behaviour.
 */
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
#include "content/GameScreens.h"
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

// Five frames across the top: two throw cells over a frame-score cell (three in the last frame),
// with the highlight of the frame in play behind each.
void BuildScoreCard(Transform* canvas, GameManage* game) {
    RectTransform* card = UI::Panel(canvas, "ScoreCard", Placement::At({0.5f, 1}, {0, -40}, {1040, 230}));
    float x = 0;
    for (int f = 0; f < ScoreCore::FrameCount; ++f) {
        const GameScreens::Frame frame = GameScreens::BuildFrame(card->transform, f, x);
        // The 4 is the gap between frames: they start at 0, 200, 400, 600 and 800, and the last
        // one, 240 wide, ends at 1040, exactly the card's width.
        x += frame.width + 4;
        auto* item = frame.root->gameObject()->AddComponent<ScoreItem>();
        // The items share the card held inside the controller through a plain pointer, so the
        // controller has to outlive them.
        item->card = &game->card();
        item->index = f;
        item->block = frame.block;
        // The score cell is the last entry, after two throw cells, or after three in the last
        // frame.
        item->scoreTexts = frame.cells;
        game->scoreItems[static_cast<size_t>(f)] = item;
    }
    // A dark strip under the name and the total keeps them readable over any lane.
    UI::Image(canvas, "PlayerBar", Art("UI/PanelDark"), Placement::At({0.5f, 1}, {0, -280}, {1040, 130}),
              {1, 1, 1, 0.75f})
        ->raycastTarget = false;
    // Made after the dark bar, so it is drawn over it.
    game->totalScore = UI::Label(canvas, "Total", "Total : 0", 56,
                                 Placement::At({1, 1}, {-40, -290}, {500, 70}), TextAnchor::MiddleRight);
}

// Runs after BuildScoreCard, because the dark bar made there has to lie behind the picture and the
// name.
void BuildPlayer(Transform* canvas, GameManage* game) {
    game->playerIcon =
        UI::Image(canvas, "PlayerIcon", Art("Icon/Default"), Placement::At({0, 1}, {40, -290}, {110, 110}));
    game->playerName = UI::Label(canvas, "PlayerName", "Player", 44,
                                 Placement::At({0, 1}, {170, -300}, {400, 60}), TextAnchor::MiddleLeft);
}

}  // namespace

namespace {
// The result and the two pause panels reuse the control name "Menu", and both pause panels reuse
// "Resume", so one branch of the dispatcher serves each name wherever it is tapped.
void BuildPanels(Transform* canvas, GameManage* game) {
    // Made first, so every panel covers it.
    GameScreens::PauseButton(canvas);
    Image* result = GameScreens::Panel(canvas, "Result", "Game Over");
    // GameScreens::Panel names this child; the pointer is used below without a check, so the two
    // names must stay the same.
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
    value->SetBold(true);
    // The game in three numbers, filled in at the end.
    RectTransform* stats = UI::Panel(result->transform, "Stats", Placement::Center({780, 190}, {0, -110}));
    // The first string names the object, the second is the caption shown; they differ only for
    // "Best".
    const std::pair<const char*, const char*> columns[] = {
        {"Strikes", "Strikes"}, {"Spares", "Spares"}, {"Best", "Best frame"}};
    for (int i = 0; i < 3; ++i) {
        // Three columns of 260 start at 0, 260 and 520 and fill the 780 of the stats panel.
        RectTransform* column =
            UI::Panel(stats->transform, columns[i].first, Placement::At({0, 1}, {i * 260.0f, 0}, {260, 190}));
        UI::Label(column->transform, "Label", columns[i].second, 38,
                  Placement::At({0.5f, 1}, {0, 0}, {260, 50}), TextAnchor::MiddleCenter, {0.7f, 0.8f, 1, 1});
        UI::Label(column->transform, "Value", "0", 72, Placement::At({0.5f, 1}, {0, -50}, {260, 90}),
                  TextAnchor::MiddleCenter, Color::white())
            ->SetBold(true);
        UI::Label(column->transform, "Frame", "", 32, Placement::At({0.5f, 0}, {0, 0}, {260, 44}),
                  TextAnchor::MiddleCenter, {0.7f, 0.8f, 1, 1});
    }
    // The box is 900 high, so its lower edge is at -450; buttons centred at -330 and 150 high end
    // at -405, still inside it.
    ScreenKit::ArtButton(box, "Again", "UI/Button/Green", "Play again",
                         Placement::Center({360, 150}, {-195, -330}), 52);
    ScreenKit::ArtButton(box, "Menu", "UI/Button/Orange", "Lobby", Placement::Center({360, 150}, {195, -330}),
                         52);
    // Panel returns it switched off, so activating this object is enough to show the whole result.
    game->result = result->gameObject;

    for (bool forAd : {false, true}) {
        // The plain pause box holds its two controls; the advert's box has room for the advert too.
        Image* panel =
            GameScreens::Panel(canvas, forAd ? "PauseForAd" : "Pause", "Paused", forAd ? 900.0f : 640.0f);
        Transform* b = panel->transform->FindChild("Box");
        if (forAd) UI::Panel(b, "NativeAd", Placement::Center({700, 300}, {0, 160}));
        // In the plain box, which reaches down to -320, the buttons sit at 40 and -150 and end at
        // -225. In the advert's box the advert covers 10 to 310, so they move to -120 and -310 and
        // end at -385, above the edge at -450.
        const float top = forAd ? -120.0f : 40.0f;
        ScreenKit::ArtButton(b, "Resume", "UI/Button/Green", "Resume",
                             Placement::Center({520, 150}, {0, top}));
        ScreenKit::ArtButton(b, "Menu", "UI/Button/Orange", "Lobby",
                             Placement::Center({520, 150}, {0, top - 190}));
        (forAd ? game->pauseForAd : game->pause) = panel->gameObject;
    }
}
}  // namespace

void BuildGameScene(Scene&) {
    Camera* camera = GameScreens::BuildGameWorld();

    // Configured in full before it wakes.
    GameObject* controller = GameObject::Create("GameManage");
    // Adding the component to an inactive object holds back its start until the last line of this
    // function, after the screen has been built.
    controller->SetActive(false);
    auto* game = controller->AddComponent<GameManage>();
    game->scenes = {GameScreens::kVenue};
    // The callback holds a plain pointer to the controller, which must still exist when the camera
    // move ends.
    GameScreens::AddOpeningMove(camera, game, [game] { game->GameStart(); });

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;
    BuildScoreCard(root, game);
    BuildPlayer(root, game);
    // The diagram is filled in through its PinDiagram base; the lambda captures nothing, as it has
    // to convert to a plain function pointer.
    GameScreens::BuildPinDiagram(
        root, [](GameObject* area) -> PinDiagram* { return area->AddComponent<Bottle>(); });
    GameScreens::BuildTipsAndHints(root);
    BuildPanels(root, game);
    // Made last under the root, so it covers the pieces built before it.
    game->loading = ScreenKit::LoadingPanel(root);
    // A name that matches no branch does nothing, so a new control needs its own branch here.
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
