/*
 * Builds the versus and championship scene in code: the bowling world, a canvas of panels, and the
 * VSPlayerManage that runs the game. BuildVersusScene creates the controller inactive, lets the
 * helpers put their images, labels and panels into its fields, and activates it at the end, so the
 * component wakes with its references set. What ties the helpers together is the game pointer they
 * fill. The order of the build calls is also the order of siblings under the canvas root, and so
 * decides what covers what. Taps come back to the game by button name through one dispatcher.
 */
#include "content/VersusScene.h"

#include <string>
#include <tuple>

#include "bowling/MaterialsManage.h"
#include "content/BowlingPrefabs.h"
#include "content/CommonScene.h"
#include "content/GameScreens.h"
#include "content/ScreenKit.h"
#include "content/venue/VenueDressing.h"
#include "engine/flow/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "save/ProductConfig.h"
#include "versus/VSPlayerManage.h"
#include "versus/VSPlayerScoreItem.h"

namespace {
using ScreenKit::Art;
// Names the prefab for Prefabs::Register and for the game's coins field; both must use the same
// string or the coin is not found.
constexpr const char* kCoin = "VSCoin";
// The sides' colours are shared by the top bar, the score rows and the result panel, so a player
// keeps one colour in all three.
constexpr Color kSide1{0.35f, 0.75f, 1.0f, 1};
constexpr Color kSide2{1.0f, 0.45f, 0.4f, 1};
// RowWidth and BuildFrame must get the same scale: the first sizes the panel that the frames of
// the second have to fit.
constexpr float kCardScale = 0.66f;

GameObject* BuildCoin(Transform* parent) {
    return UI::Image(parent, kCoin, Art("Icon/Coin"), Placement::Center({70, 70}))->gameObject;
}

// A round portrait with the shot-clock ring around it and the turn glow behind.
Image* Portrait(Transform* parent, const std::string& name, const Placement& at, VSPlayerManage::Side& side,
                Color colour) {
    // Margins past the holder shrink from 50 for the glow to 14 for the ring, 4 for RingBack and 0
    // for the picture. The order of creation puts the smaller layers over the larger ones, so
    // reordering these calls would bury the portrait.
    RectTransform* holder = UI::Panel(parent, name, at);
    Image* glow = UI::Image(holder->transform, "Choose", Art("UI/Glow"), Placement::Fill(-50), colour);
    glow->raycastTarget = false;
    glow->gameObject->SetActive(false);
    side.choose = glow->gameObject;
    Image* ring = UI::Image(holder->transform, "ShootTime", Art("UI/Ring"), Placement::Fill(-14), colour);
    // A filled image draws just the share given by its fill amount, which lets the ring run down
    // as a clock.
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillOrigin(2);
    side.shootTime = ring;
    UI::Image(holder->transform, "RingBack", {}, Placement::Fill(-4), {0.05f, 0.07f, 0.15f, 1});
    return UI::Image(holder->transform, "Icon", Art("Icon/Default"), Placement::Fill());
}

// One side's box in the top bar: portrait, name, level, coins and experience bar.
void SideBox(Transform* bar, VSPlayerManage::Side& side, bool right, Color colour) {
    // Side 2 is the mirror image of side 1: the anchor moves to the other edge and dir flips each
    // x offset. The portrait sits at +110 from the left edge for side 1 and at -110 from the right
    // edge for side 2.
    const float dir = right ? -1.0f : 1.0f;
    const Vector2 anchor{right ? 1.0f : 0.0f, 0.5f};
    side.icon = Portrait(bar, right ? "Player2" : "Player1",
                         Placement::At(anchor, {dir * 110, 10}, {150, 150}), side, colour);
    const TextAnchor align = right ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    // The name under the portrait; level, coins and experience toward the middle.
    side.name = UI::Label(bar, right ? "Name2" : "Name1", "Player", 30,
                          Placement::At(anchor, {dir * 110, -100}, {210, 44}), TextAnchor::MiddleCenter);
    side.name->SetBold(true);
    side.name->SetWrap(false);
    side.level = UI::Label(bar, right ? "Level2" : "Level1", "Lv.1", 36,
                           Placement::At(anchor, {dir * 300, 45}, {180, 48}), align, colour);
    side.coins = UI::Label(bar, right ? "Coins2" : "Coins1", "0", 34,
                           Placement::At(anchor, {dir * 300, 0}, {180, 44}), align, ScreenKit::kAccent);
    UI::Image(bar, right ? "ExpBack2" : "ExpBack1", Art("UI/Bar/Back"),
              Placement::At(anchor, {dir * 300, -50}, {180, 22}));
    side.progress = UI::Image(bar, right ? "Exp2" : "Exp1", Art("UI/Bar/Fill/Green"),
                              Placement::At(anchor, {dir * 300, -50}, {176, 18}));
    // The fill origin swaps with the side, so the two bars grow in opposite directions like the
    // rest of the mirrored box.
    side.progress->SetType(Image::Type::Filled);
    side.progress->SetFillMethod(Image::FillMethod::Horizontal);
    side.progress->SetFillOrigin(right ? 1 : 0);
}

// Stores the bar and, through SideBox, the labels and images of both sides in the game. The Side
// passed with right set to false is the one shown on the left.
void BuildTopBar(Transform* root, VSPlayerManage* game) {
    Image* bar = UI::Image(root, "TopInfo", Art("UI/PanelDark"),
                           Placement::At({0.5f, 1}, {0, 80}, {1060, 270}), {1, 1, 1, 0.92f});
    game->topInfo = bar->gameObject->GetComponent<RectTransform>();
    SideBox(bar->transform, game->player1, false, kSide1);
    SideBox(bar->transform, game->player2, true, kSide2);
    RectTransform* title =
        UI::Panel(bar->transform, "VsTitle", Placement::At({0.5f, 0.5f}, {0, 20}, {180, 200}));
    UI::Image(title->transform, "VS", Art("UI/VS"), Placement::Center({150, 96}, {0, 30}));
    UI::Image(title->transform, "Coin", Art("Icon/Coin"), Placement::Center({50, 50}, {-60, -55}));
    UI::Label(title->transform, "Text", "0", 40, Placement::Center({150, 50}, {25, -55}),
              TextAnchor::MiddleLeft, ScreenKit::kAccent)
        ->SetBold(true);
}

// The two cards, side 1 over side 2, each with its portrait and total; slides in after a throw.
void BuildScores(Transform* root, VSPlayerManage* game) {
    // The row width comes from the card itself, and the panel and rows are sized around it. A row
    // is rowWidth + 310 wide: 110 before the cards for the portrait and name, and 200 after them
    // for the total.
    const float rowWidth = GameScreens::RowWidth(kCardScale);
    Image* panel =
        UI::Image(root, "Scores", Art("UI/PanelDark"),
                  Placement::At({0.5f, 1}, {VSPlayerManage::kScoresShownX, -290}, {rowWidth + 330, 410}),
                  {1, 1, 1, 0.85f});
    panel->raycastTarget = false;
    game->scores = panel->gameObject->GetComponent<RectTransform>();
    for (int side = 0; side < 2; ++side) {
        VSPlayerManage::Side& s = side == 0 ? game->player1 : game->player2;
        // Rows are 195 apart, 180 of height and 15 of gap: side 1 starts at -20 and side 2 at
        // -215.
        const float top = -20.0f - side * 195.0f;
        RectTransform* row = UI::Panel(panel->transform, side == 0 ? "Row1" : "Row2",
                                       Placement::At({0, 1}, {20, top}, {rowWidth + 310, 180}));
        s.bottomIcon =
            UI::Image(row->transform, "Icon", Art("Icon/Default"), Placement::At({0, 1}, {0, -10}, {90, 90}));
        s.bottomName =
            UI::Label(row->transform, "Name", "Player", 26, Placement::At({0, 1}, {-15, -105}, {120, 40}),
                      TextAnchor::MiddleCenter, side == 0 ? kSide1 : kSide2);
        RectTransform* cards =
            UI::Panel(row->transform, "Cards", Placement::At({0, 1}, {110, 0}, {rowWidth, 166}));
        // Frames can differ in width, so x adds up the widths returned so far instead of
        // multiplying by the index. The gap is scaled with the card: 4 * 0.66 = 2.64 units.
        float x = 0;
        for (int f = 0; f < ScoreCore::FrameCount; ++f) {
            const GameScreens::Frame frame = GameScreens::BuildFrame(cards->transform, f, x, kCardScale);
            x += frame.width + 4 * kCardScale;
            auto* item = frame.root->gameObject()->AddComponent<VSPlayerScoreItem>();
            // Points at the card held by the game, not at a copy, so the item must not outlive the
            // game object.
            item->card = &game->card(side);
            item->index = f;
            // Set for side 1, the upper row, and clear for side 2.
            item->isVSPlayer = side == 0;
            item->block = frame.block;
            item->scoreTexts = frame.cells;
            // The game reaches the items by frame index, so the slot in the array and item->index
            // must agree.
            s.scoreItems[static_cast<size_t>(f)] = item;
        }
        s.totalScore =
            UI::Label(row->transform, "Total", "Total : 0", 32, Placement::At({1, 1}, {-10, -60}, {190, 60}),
                      TextAnchor::MiddleRight, ScreenKit::kAccent);
        s.totalScore->SetBold(true);
    }
}

// Both players face to face before the first turn.
void BuildIntro(Transform* root, VSPlayerManage* game) {
    Image* dim = ScreenKit::Block(root, "VsPanel", Placement::Fill(), {0.02f, 0.02f, 0.08f, 0.55f});
    // The dim layer covers the whole canvas; without this it would take the taps meant for the
    // controls beneath it.
    dim->raycastTarget = false;
    UI::Image(dim->transform, "VS", Art("UI/VS"), Placement::Center({420, 280}));
    game->vsPanel = dim->gameObject;
}

// The game-over panel: the venue's title bar, the result word, both sides' rows and the coins.
void BuildGameOver(Transform* root, VSPlayerManage* game) {
    // The panel holds two title bars and a money row. Whatever is looked up in it later goes by
    // child name, so the names are part of the contract with the code that fills the texts.
    Image* panel = GameScreens::ResultPanel(root, kSide1, kSide2);
    Image* title = UI::Image(panel->transform, "TitleBg", {}, Placement::Center({940, 150}, {0, 560}));
    UI::Image(title->transform, "Top", {}, Placement::At({0.5f, 1}, {0, 0}, {940, 75}));
    UI::Label(title->transform, "Title", "", 64, Placement::Fill(), TextAnchor::MiddleCenter)->SetBold(true);
    // Has the same size and place as TitleBg and is created after it, so switching it on covers
    // the venue title. It starts hidden, which leaves the plain title as the default.
    RectTransform* champ =
        UI::Panel(panel->transform, "ChampionshipsBg", Placement::Center({940, 150}, {0, 560}));
    UI::Image(champ->transform, "Back", {}, Placement::Fill(), {0.75f, 0.55f, 0.1f, 1});
    RectTransform* level = UI::Panel(champ->transform, "BattleLevel", Placement::Fill());
    UI::Label(level->transform, "Level", "Championship", 60, Placement::Fill(), TextAnchor::MiddleCenter)
        ->SetBold(true);
    champ->gameObject->SetActive(false);
    RectTransform* money = UI::Panel(panel->transform, "Money", Placement::Center({800, 100}, {0, -460}));
    // The first entry spells out std::tuple to fix the element type; the second can then be a bare
    // braced list. Each entry gives the slot's name, its icon and its x offset.
    for (auto [name, icon, x] : {std::tuple{"Coins", "Icon/Coin", -200.0f}, {"Jewel", "Icon/Gem", 200.0f}}) {
        RectTransform* slot = UI::Panel(money->transform, name, Placement::Center({340, 90}, {x, 0}));
        UI::Image(slot->transform, "Icon", Art(icon), Placement::At({0, 0.5f}, {0, 0}, {80, 80}));
        UI::Label(slot->transform, "Text", "0", 48, Placement::At({1, 0.5f}, {0, 0}, {240, 80}),
                  TextAnchor::MiddleLeft, ScreenKit::kAccent);
    }
    // An empty marker at the centre of the Coins slot: Money is at (0, -460) and the slot at x
    // -200 within it, which gives (-200, -460) in the panel. Move the three together.
    RectTransform* plane =
        UI::Panel(panel->transform, "CoinsPlane", Placement::Center({10, 10}, {-200, -460}));
    game->coinsPlane = plane->transform;
    game->gameOver = panel->gameObject;
}

// The button names given here are the strings the dispatcher in BuildVersusScene compares;
// renaming one without the other leaves a dead button.
void BuildPanels(Transform* root, VSPlayerManage* game) {
    Image* pause = GameScreens::Panel(root, "Pause", "Paused", 640);
    // The contents go on the child called Box, which GameScreens::Panel is relied on to create.
    Transform* b = pause->transform->FindChild("Box");
    ScreenKit::ArtButton(b, "Resume", "UI/Button/Green", "Resume", Placement::Center({520, 150}, {0, 40}));
    ScreenKit::ArtButton(b, "Leave", "UI/Button/Orange", "Leave", Placement::Center({520, 150}, {0, -150}));
    game->pause = pause->gameObject;
    Image* timeOut = GameScreens::Panel(root, "TimeOut", "Network lost", 640);
    Transform* t = timeOut->transform->FindChild("Box");
    UI::Label(t, "Text", "Please check your network", 44, Placement::Center({700, 120}, {0, 60}));
    ScreenKit::ArtButton(t, "TimeOutReturn", "UI/Button/Orange", "Lobby",
                         Placement::Center({520, 150}, {0, -150}));
    game->timeOut = timeOut->gameObject;
}
}  // namespace

// Order matters: the world first because the camera is needed for the opening move, then the
// inactive controller, then the panels that fill it, and the activation last.
void BuildVersusScene(Scene&) {
    Camera* camera = GameScreens::BuildGameWorld();
    Prefabs::Register(kCoin, BuildCoin);

    GameObject* controller = GameObject::Create("VSPlayerManage");
    // Made inactive before the component is added, so that VSPlayerManage does not wake while its
    // fields are still empty.
    controller->SetActive(false);
    auto* game = controller->AddComponent<VSPlayerManage>();
    // The three slots name the same prefab here, so whichever index is used gives the same venue
    // object.
    game->scenes = {GameScreens::kVenue, GameScreens::kVenue, GameScreens::kVenue};
    game->coins = kCoin;
    game->yourTurn = Art("UI/Words/YourTurn");
    game->oppoTurn = Art("UI/Words/OppoTurn");
    game->yourWin = Art("UI/Words/YouWin");
    game->yourLose = Art("UI/Words/YouLose");
    // The opening move holds GameStart as a callback. The lambda keeps a bare pointer, so the
    // controller has to live as long as the move can run.
    GameScreens::AddOpeningMove(camera, game, [game] { game->GameStart(); });

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;
    RectTransform* info = UI::Panel(root, "GameInfo");
    GameScreens::PauseButton(info->transform);
    // The pause button is a child of this panel, so nobody can pause until the panel is switched
    // on through game->gameInfo.
    info->gameObject->SetActive(false);
    game->gameInfo = info->gameObject;
    BuildScores(root, game);
    BuildTopBar(root, game);
    GameScreens::BuildTipsAndHints(root);
    game->turnImage = UI::Image(root, "TurnImage", game->yourTurn, Placement::Center({700, 200}, {0, 200}));
    game->turnImage->raycastTarget = false;
    // Scaled to zero rather than deactivated: the image stays active but unseen until its scale is
    // raised.
    game->turnImage->transform->SetLocalScale(Vector3::zero());
    BuildIntro(root, game);
    BuildGameOver(root, game);
    BuildPanels(root, game);
    // Created after the other panels so that it lies above them.
    game->loading = ScreenKit::LoadingPanel(root);
    // Called once the buttons above exist. A name that matches none of the four is ignored.
    ScreenKit::DispatchByName(root, [game](const std::string& name) {
        if (name == "PauseButton")
            game->Pause();
        else if (name == "Resume")
            game->PauseCancel();
        else if (name == "Leave")
            game->PauseOK();
        else if (name == "TimeOutReturn")
            game->TimeOutReturn();
    });
    // From here the component may wake; a field assigned after this line could be missed by its
    // start-up.
    controller->SetActive(true);
}
