/*
 * Builds the LAN match scene in code and wires it to one match manager. BuildLanGame first makes
 * the shared services and the camera, then the manager on an inactive object, then the canvas with
 * its panels, and activates the manager last. The panel builders take that manager and store in it
 * the images, texts and panels it works with, so they do both the layout and the wiring. Side 0 is
 * the server and side 1 the client, and the same builders serve both. Button presses come back by
 * object name through one dispatcher set up near the end.
 */
#include "content/LanScene.h"

#include <string>

#include "content/BowlingPrefabs.h"
#include "content/CommonScene.h"
#include "content/GameScreens.h"
#include "content/ScreenKit.h"
#include "content/art/Armatures.h"
#include "content/venue/VenueDressing.h"
#include "core/GlobalVariable.h"
#include "core/TimerManager.h"
#include "engine/flow/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "lan/MultiPlayerBottle.h"
#include "lan/MultiPlayerManage.h"
#include "lan/MultiPlayerMaterialsManage.h"
#include "lan/MultiPlayerScoreItem.h"
#include "save/ProductConfig.h"

namespace {
using ScreenKit::Art;

// These two colours mark the sides on the cards, the totals, the top bar, the opening and the
// result panel, so a player keeps one colour throughout.
constexpr Color kServerSide{0.35f, 0.75f, 1.0f, 1};
constexpr Color kClientSide{1.0f, 0.45f, 0.4f, 1};
constexpr float kCardScale = 0.45f;
// The top bar's parent: the bar's top edge at local y 462 is just under the screen's top edge.
constexpr float kTopBarHolderY = -512.0f;

// One side's row of five frames with its name on the left.
void BuildCard(Transform* parent, MultiPlayerManage* game, int side, float y) {
    const bool server = side == 0;
    // The panel is 190 wider than the frames: the cards start at 180, past the name that ends at
    // 14 + 165 = 179, and 10 remain on the right. In height, 5 above and 5 below the 104 of the
    // cards give 114.
    const float framesWidth = GameScreens::RowWidth(kCardScale);
    RectTransform* row = UI::Panel(parent, server ? "ServerScore" : "ClientScore",
                                   Placement::At({0, 1}, {0, y}, {framesWidth + 190, 114}));
    UI::Image(row->transform, "Back", Art("UI/PanelDark"), Placement::Fill(), {1, 1, 1, 0.8f})
        ->raycastTarget = false;
    Text* name = UI::Label(row->transform, "Name", server ? "Player 1" : "Player 2", 30,
                           Placement::At({0, 0.5f}, {14, 0}, {165, 100}), TextAnchor::MiddleLeft,
                           server ? kServerSide : kClientSide);
    name->SetBold(true);
    RectTransform* cards =
        UI::Panel(row->transform, "Cards", Placement::At({0, 1}, {180, -5}, {framesWidth, 104}));
    float x = 0;
    for (int f = 0; f < ScoreCore::FrameCount; ++f) {
        const GameScreens::Frame frame = GameScreens::BuildFrame(cards->transform, f, x, kCardScale);
        // The gap scales with the card: 4 * 0.45 = 1.8 units between frames.
        x += frame.width + 4 * kCardScale;
        auto* item = frame.root->gameObject()->AddComponent<MultiPlayerScoreItem>();
        // The item points at the manager's own card, not a copy, so it must not be used after the
        // manager is gone. It is then stored by frame index, so the manager's list for that side
        // must already have FrameCount slots.
        item->card = &game->card(side);
        item->index = f;
        item->isServer = server;
        item->scoreTexts = frame.cells;
        (server ? game->serverScoreItems : game->clientScoreItems)[static_cast<size_t>(f)] = item;
    }
}

// The sliding panel of both totals, in from the left edge after every throw.
void BuildScoresPanel(Transform* canvas, MultiPlayerManage* game) {
    Placement at = Placement::At({0, 0.5f}, {-120, -60}, {260, 200});
    // With the pivot on the right edge, x says where that edge stands: at -120 the 260 wide panel
    // lies from -380 to -120, wholly left of the screen. It has to reach x 260 to show in full.
    at.pivot = {1, 0.5f};
    RectTransform* panel = UI::Panel(canvas, "Scores", at);
    UI::Image(panel->transform, "Back", Art("UI/PanelDark"), Placement::Fill(), {1, 1, 1, 0.85f})
        ->raycastTarget = false;
    for (int side = 0; side < 2; ++side) {
        // Each side takes 94 units: the name fills 12 to 48 from the top, the total 48 to 98, and
        // the second name starts at 12 + 94 = 106.
        UI::Label(panel->transform, side == 0 ? "ServerName" : "ClientName",
                  side == 0 ? "Player 1" : "Player 2", 28,
                  Placement::At({0.5f, 1}, {0, -12.0f - 94.0f * side}, {230, 36}), TextAnchor::MiddleCenter,
                  side == 0 ? kServerSide : kClientSide);
        Text* t = UI::Label(panel->transform, side == 0 ? "ServerTotal" : "ClientTotal", "Total : 0", 38,
                            Placement::At({0.5f, 1}, {0, -48.0f - 94.0f * side}, {240, 50}),
                            TextAnchor::MiddleCenter, ScreenKit::kAccent);
        t->SetBold(true);
        (side == 0 ? game->playerServerTotalScore : game->playerClientTotalScore) = t;
    }
    game->scores = panel;
}

// One side of the top bar: under "Icon" the round picture with the turn glow behind it, the name
// under it, and toward the middle the level, the coins and the experience bar.
void BuildTopSide(Transform* bar, MultiPlayerManage* game, bool server) {
    // One layout serves both players: the anchor picks the left or right end of the bar and dir
    // flips the sign of x, so an offset of 300 leads toward the middle on either side.
    const float dir = server ? 1.0f : -1.0f;
    const Vector2 anchor{server ? 0.0f : 1.0f, 0.5f};
    const Color colour = server ? kServerSide : kClientSide;
    RectTransform* side = UI::Panel(bar, server ? "PlayerServer" : "PlayerClient", Placement::Fill());
    Image* choose = UI::Image(side->transform, "Choose", Art("UI/Glow"),
                              Placement::At(anchor, {dir * 110, 10}, {250, 250}), colour);
    choose->raycastTarget = false;
    choose->gameObject->SetActive(false);
    (server ? game->player1Choose : game->player2Choose) = choose->gameObject;
    RectTransform* icon = UI::Panel(side->transform, "Icon", Placement::Fill());
    RectTransform* head =
        UI::Panel(icon->transform, "Head", Placement::At(anchor, {dir * 110, 10}, {150, 150}));
    UI::Image(head->transform, "Ring", Art("UI/Ring"), Placement::Fill(-14), colour)->raycastTarget = false;
    UI::Image(head->transform, "RingBack", {}, Placement::Fill(-4), {0.05f, 0.07f, 0.15f, 1});
    UI::Image(head->transform, "Picture", Art("Icon/Default"), Placement::Fill());
    const TextAnchor align = server ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
    Text* name = UI::Label(icon->transform, "Name", "Player", 30,
                           Placement::At(anchor, {dir * 110, -100}, {210, 44}), TextAnchor::MiddleCenter);
    name->SetBold(true);
    name->SetWrap(false);
    UI::Label(icon->transform, "Level", "Lv.1", 36, Placement::At(anchor, {dir * 300, 45}, {180, 48}), align,
              colour);
    RectTransform* coins =
        UI::Panel(icon->transform, "Coins", Placement::At(anchor, {dir * 300, 0}, {180, 44}));
    UI::Image(coins->transform, "Coin", Art("Icon/Coin"),
              Placement::At({server ? 0.0f : 1.0f, 0.5f}, {dir * 20, 0}, {40, 40}));
    UI::Label(coins->transform, "CoinsValue", "0", 34, Placement::At(anchor, {dir * 68, 0}, {112, 44}), align,
              ScreenKit::kAccent);
    Image* exp = UI::Image(icon->transform, "Exp", Art("UI/Bar/Back"),
                           Placement::At(anchor, {dir * 300, -50}, {180, 22}));
    Image* fill = UI::Image(exp->transform, "ExpValue", Art("UI/Bar/Fill/Green"), Placement::Fill(2));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // The origin swaps with the side, so the two bars fill as mirror images.
    fill->SetFillOrigin(server ? 0 : 1);
    fill->SetFillAmount(0);
}

// Both players along the top, the side in play glowing; out of sight over the top edge until the
// first turn.
void BuildTopInfo(Transform* canvas, MultiPlayerManage* game) {
    // The holder has no size and serves as a fixed origin 512 below the top edge. The bar's pivot
    // is its own top edge, so at local y 462 it stands at 462 - 512 = -50 from the top of the
    // screen.
    RectTransform* holder =
        UI::Panel(canvas, "TopBar", Placement::At({0.5f, 1}, {0, kTopBarHolderY}, {0, 0}));
    Placement at = Placement::Center({1060, 270}, {0, MultiPlayerManage::kTopInfoAwayY});
    at.pivot = {0.5f, 1};
    Image* bar = UI::Image(holder->transform, "TopInfo", Art("UI/PanelDark"), at, {1, 1, 1, 0.92f});
    game->topInfo = bar->transform;
    BuildTopSide(bar->transform, game, true);
    BuildTopSide(bar->transform, game, false);
    UI::Image(bar->transform, "VS", Art("UI/VS"), Placement::Center({150, 96}, {0, 20}));
}

void BuildGameInfo(Transform* canvas, MultiPlayerManage* game) {
    RectTransform* info = UI::Panel(canvas, "GameInfo", Placement::Fill());
    game->gameInfo = info->gameObject;
    // The height holds two cards of 114 with the second one 120 down: 120 + 114 = 234, which
    // leaves 6 between them.
    RectTransform* socres =
        UI::Panel(info->transform, "Socres",
                  Placement::At({0, 1}, {20, -330}, {GameScreens::RowWidth(kCardScale) + 190, 234}));
    BuildCard(socres->transform, game, 0, 0);
    BuildCard(socres->transform, game, 1, -120);
    // The callback captures nothing and reaches the manager through Instance, which BuildLanGame
    // sets before this runs. With Instance null the diagram would still be built, but the manager
    // would not learn of it.
    GameScreens::BuildPinDiagram(info->transform, [](GameObject* area) -> PinDiagram* {
        auto* d = area->AddComponent<MultiPlayerBottle>();
        if (MultiPlayerManage::Instance) MultiPlayerManage::Instance->multiPlayerBottle = d;
        return d;
    });
    // The banner starts with the yourTurn picture, so that field must be filled before this runs.
    // The zero scale below keeps it unseen until it is scaled up.
    game->turnImage =
        UI::Image(info->transform, "TurnImage", game->yourTurn, Placement::Center({700, 200}, {0, 200}));
    game->turnImage->raycastTarget = false;
    game->turnImage->transform->SetLocalScale(Vector3::zero());
    GameScreens::PauseButton(info->transform);
}

// The opening: both players face to face, their pictures coming in from the sides under the
// "VS" badge.
void BuildVsPanel(Transform* canvas, MultiPlayerManage* game) {
    Image* vs = ScreenKit::Block(canvas, "VsPanel", Placement::Fill(), {0.02f, 0.04f, 0.12f, 0.7f});
    vs->raycastTarget = false;
    UI::Label(vs->transform, "Title", "LAN Match", 96, Placement::At({0.5f, 1}, {0, -260}, {900, 140}),
              TextAnchor::MiddleCenter, {1, 0.9f, 0.55f, 1})
        ->SetBold(true);
    for (int i = 1; i <= 2; ++i) {
        const bool first = i == 1;
        GameObject* box = ScreenKit::PlayerBox(vs->transform, "Player" + std::to_string(i),
                                               Placement::Center({420, 520}, {first ? -230.0f : 230.0f, -80}),
                                               first ? kServerSide : kClientSide);
        // Each icon starts 600 units out on its own side with its height kept. A box without an
        // Icon, or with one that has no RectTransform, is left as it is.
        if (Transform* icon = box->transform()->Find("Icon"))
            if (auto* rt = icon->gameObject()->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({first ? -600.0f : 600.0f, rt->anchoredPosition().y});
    }
    Armatures::Build(vs->transform, "VS", Armatures::Versus())
        ->gameObject->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 420});
    vs->gameObject->SetActive(false);
    game->vsPanel = vs->gameObject;
}

void BuildPanels(Transform* canvas, MultiPlayerManage* game) {
    Image* pause = GameScreens::Panel(canvas, "Pause", "Paused", 640);
    // The panel must contain a child called Box, which becomes the parent of the buttons. The
    // button names are also the keys that the dispatcher in BuildLanGame compares, so a rename
    // here needs the same rename there.
    Transform* pb = pause->transform->FindChild("Box");
    ScreenKit::ArtButton(pb, "Resume", "UI/Button/Green", "Resume", Placement::Center({520, 150}, {0, 40}));
    ScreenKit::ArtButton(pb, "PauseForExit", "UI/Button/Orange", "Leave",
                         Placement::Center({520, 150}, {0, -150}));
    game->pausePanel = pause->gameObject;

    Image* timeOut = GameScreens::Panel(canvas, "TimeOut", "Disconnected", 640);
    Transform* tb = timeOut->transform->FindChild("Box");
    UI::Label(tb, "Text", "The other player has left the match.", 48, Placement::Center({700, 200}, {0, 60}));
    ScreenKit::ArtButton(tb, "TimeOutReturnLobby", "UI/Button/Green", "Lobby",
                         Placement::Center({520, 150}, {0, -170}));
    game->timeOutPanel = timeOut->gameObject;

    Image* over = GameScreens::ResultPanel(canvas, kServerSide, kClientSide);
    // A LAN match pays nothing: the box ends under the two rows.
    if (auto* box = over->transform->FindChild("Box")->gameObject()->GetComponent<RectTransform>()) {
        box->SetSizeDelta({box->sizeDelta().x, 920});
        box->SetAnchoredPosition({box->anchoredPosition().x, 80});
    }
    game->gameOver = over->gameObject;
}
}  // namespace

void BuildLanGame(Scene&) {
    GameObject::Create("GameData")->AddComponent<ProductConfig>();
    RegisterBowlingPrefabs();
    GameScreens::RegisterVenue();
    const char* venue = GameScreens::kVenue;
    GameObject::Create("GamePool")->AddComponent<ObjectPool>("GamePool");
    // Counts the heartbeat's timer down.
    GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    Camera* camera = BuildSceneBasics();
    auto* looks =
        GameObject::Create("MultiPlayerMaterialsManage")->AddComponent<MultiPlayerMaterialsManage>();
    looks->ballMaterial = SharedBallMaterial();
    looks->pinMaterial = SharedPinMaterial();
    looks->laneMaterial = SharedLaneMaterial();
    // The shared materials come with the first items' textures; a game played earlier in this run
    // has left its own in them, which the match keeps until the first turn.
    if (!looks->laneMaterial->mainTexture()) looks->ApplyLooks({});

    GameObject* controller = GameObject::Create("MultiPlayerManage");
    // The manager stays inactive while its fields and panels are filled in, and the last line of
    // the build activates it. Activated sooner, it would be live with panel pointers not yet set.
    controller->SetActive(false);
    auto* game = controller->AddComponent<MultiPlayerManage>();
    // Set by hand at this point, since the pin diagram's callback reads it while the manager is
    // still inactive.
    MultiPlayerManage::Instance = game;
    game->scenes = {venue};
    game->yourTurn = Art("UI/Words/YourTurn");
    game->oppoTurn = Art("UI/Words/OppoTurn");
    game->yourWin = Art("UI/Words/YouWin");
    game->yourLose = Art("UI/Words/YouLose");
    // GameStart is handed to the opening move as its callback; nothing in this build starts the
    // match directly.
    GameScreens::AddOpeningMove(camera, game, [game] { game->GameStart(); });

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;
    BuildGameInfo(root, game);
    BuildTopInfo(root, game);
    GameScreens::BuildTipsAndHints(root);
    BuildVsPanel(root, game);
    BuildPanels(root, game);
    BuildScoresPanel(root, game);
    // Later siblings are drawn over earlier ones, so the loading panel, added last, covers the
    // other panels on the canvas.
    game->loading = ScreenKit::LoadingPanel(root);
    // A name that matches no branch is ignored, so a new button does nothing by this route until
    // it is listed here.
    ScreenKit::DispatchByName(root, [game](const std::string& name) {
        if (name == "PauseButton")
            game->ShowPause();
        else if (name == "Resume")
            game->ResumeGame();
        else if (name == "PauseForExit")
            game->PauseForExit();
        else if (name == "TimeOutReturnLobby")
            game->TimeOutReturnLobby();
    });
    controller->SetActive(true);
}
