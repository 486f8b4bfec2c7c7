#include "content/LanScene.h"

#include <string>

#include "bowling/CameraAnimation.h"
#include "content/BowlingPrefabs.h"
#include "content/CommonScene.h"
#include "content/GameScreens.h"
#include "content/ScreenKit.h"
#include "content/venue/VenueDressing.h"
#include "core/GlobalVariable.h"
#include "core/TimerManager.h"
#include "engine/flow/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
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

constexpr Color kInk{0.1f, 0.14f, 0.35f, 1};
constexpr Color kSoft{0.7f, 0.8f, 1, 1};

void AddOpeningMove(Camera* camera, MultiPlayerManage* game) {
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

// One side's row of five frames with its name on the left and its total on the right.
void BuildCard(Transform* parent, MultiPlayerManage* game, int side, float y) {
    const bool server = side == 0;
    RectTransform* row = UI::Panel(parent, server ? "ServerScore" : "ClientScore",
                                   Placement::At({0.5f, 1}, {0, y}, {1040, 128}));
    UI::Image(row->transform, "Back", Art("UI/PanelDark"), Placement::Fill(), {1, 1, 1, 0.8f})
        ->raycastTarget = false;
    UI::Label(row->transform, "Name", server ? "Player 1" : "Player 2", 30,
              Placement::At({0, 1}, {16, -4}, {400, 36}), TextAnchor::MiddleLeft, kSoft);
    float x = 12;
    for (int f = 0; f < ScoreCore::FrameCount; ++f) {
        const int balls = f == ScoreCore::LastFrame ? 3 : 2;
        const float width = f == ScoreCore::LastFrame ? 236.0f : 190.0f;
        RectTransform* frame = UI::Panel(row->transform, "ScoreItem" + std::to_string(f),
                                         Placement::At({0, 0}, {x, 6}, {width, 84}));
        x += width + 6;
        UI::Image(frame->transform, "Frame", Art("UI/Frame"), Placement::Fill());
        auto* item = frame->gameObject->AddComponent<MultiPlayerScoreItem>();
        item->card = &game->card(side);
        item->index = f;
        item->isServer = server;
        const float cell = (width - 16) / balls;
        for (int b = 0; b < balls; ++b)
            item->scoreTexts.push_back(Cell(frame->transform, "Ball" + std::to_string(b + 1),
                                            Placement::At({0, 1}, {8 + b * cell, -5}, {cell - 4, 36}), 28));
        item->scoreTexts.push_back(
            Cell(frame->transform, "Score", Placement::At({0.5f, 0}, {0, 5}, {width - 16, 36}), 30));
        (server ? game->serverScoreItems : game->clientScoreItems)[static_cast<size_t>(f)] = item;
    }
}

// The sliding panel of both totals, in from the left edge after every throw.
void BuildScoresPanel(Transform* canvas, MultiPlayerManage* game) {
    Placement at = Placement::At({0, 0.5f}, {-120, 120}, {260, 200});
    at.pivot = {1, 0.5f};
    RectTransform* panel = UI::Panel(canvas, "Scores", at);
    UI::Image(panel->transform, "Back", Art("UI/PanelDark"), Placement::Fill(), {1, 1, 1, 0.85f})
        ->raycastTarget = false;
    for (int side = 0; side < 2; ++side) {
        UI::Label(panel->transform, side == 0 ? "ServerName" : "ClientName",
                  side == 0 ? "Player 1" : "Player 2", 28,
                  Placement::At({0.5f, 1}, {0, -12.0f - 94.0f * side}, {230, 36}), TextAnchor::MiddleCenter,
                  kSoft);
        Text* t = UI::Label(panel->transform, side == 0 ? "ServerTotal" : "ClientTotal", "Total : 0", 38,
                            Placement::At({0.5f, 1}, {0, -48.0f - 94.0f * side}, {240, 50}),
                            TextAnchor::MiddleCenter, ScreenKit::kAccent);
        (side == 0 ? game->playerServerTotalScore : game->playerClientTotalScore) = t;
    }
    game->scores = panel;
}

// Both players along the top, the side in play marked.
void BuildTopInfo(Transform* canvas, MultiPlayerManage* game) {
    RectTransform* top = UI::Panel(canvas, "TopInfo", Placement::At({0.5f, 1}, {0, -10}, {1040, 110}));
    game->topInfo = top->transform;
    for (int side = 0; side < 2; ++side) {
        const bool server = side == 0;
        RectTransform* p = UI::Panel(top->transform, server ? "PlayerServer" : "PlayerClient",
                                     Placement::At({server ? 0.0f : 1.0f, 0.5f}, {0, 0}, {510, 110}));
        Image* choose = UI::Image(p->transform, "Choose", Art("UI/FrameSelected"), Placement::Fill(-4));
        (server ? game->player1Choose : game->player2Choose) = choose->gameObject;
        UI::Image(p->transform, "Back", Art("UI/PanelDark"), Placement::Fill());
        UI::Label(p->transform, "Name", server ? "Player 1" : "Player 2", 44,
                  Placement::At({0, 1}, {24, -10}, {460, 56}), TextAnchor::MiddleLeft);
        UI::Label(p->transform, "Level", "", 32, Placement::At({0, 0}, {24, 8}, {200, 44}),
                  TextAnchor::MiddleLeft, kSoft);
        UI::Label(p->transform, "Coins", "", 32, Placement::At({1, 0}, {-24, 8}, {200, 44}),
                  TextAnchor::MiddleRight, ScreenKit::kAccent);
    }
}

void BuildGameInfo(Transform* canvas, MultiPlayerManage* game) {
    RectTransform* info = UI::Panel(canvas, "GameInfo", Placement::Fill());
    game->gameInfo = info->gameObject;
    RectTransform* socres =
        UI::Panel(info->transform, "Socres", Placement::At({0.5f, 1}, {0, -126}, {1040, 266}));
    BuildCard(socres->transform, game, 0, 0);
    BuildCard(socres->transform, game, 1, -180);
    game->turnImage = UI::Label(info->transform, "Turn", "", 96, Placement::Center({1000, 160}, {0, 300}),
                                TextAnchor::MiddleCenter, ScreenKit::kAccent);
    game->turnImage->SetBold(true);
    game->turnImage->transform->SetLocalScale(Vector3::zero());
    GameScreens::BuildPinDiagram(info->transform, [](GameObject* area) -> PinDiagram* {
        auto* d = area->AddComponent<MultiPlayerBottle>();
        if (MultiPlayerManage::Instance) MultiPlayerManage::Instance->multiPlayerBottle = d;
        return d;
    });
}

void BuildVsPanel(Transform* canvas, MultiPlayerManage* game) {
    Image* vs = GameScreens::Panel(canvas, "VsPanel", "LAN Match", 700);
    // The names and the mark stand over the box, as the panel's own children.
    Transform* box = vs->transform;
    UI::Label(box, "VS", "VS", 120, Placement::Center({300, 160}, {0, 0}), TextAnchor::MiddleCenter,
              ScreenKit::kAccent)
        ->SetBold(true);
    for (int i = 1; i <= 2; ++i) {
        RectTransform* p = UI::Panel(box, "Player" + std::to_string(i),
                                     Placement::Center({700, 150}, {0, i == 1 ? 180.0f : -180.0f}));
        UI::Label(p->transform, "Name", "", 64, Placement::At({0.5f, 1}, {0, 0}, {700, 80}));
        UI::Label(p->transform, "Level", "", 40, Placement::At({0.5f, 0}, {0, 0}, {700, 56}),
                  TextAnchor::MiddleCenter, kSoft);
    }
    game->vsPanel = vs->gameObject;
}

void BuildPanels(Transform* canvas, MultiPlayerManage* game) {
    ScreenKit::ArtButton(canvas, "PauseButton", "UI/RoundButton/Blue", "",
                         Placement::At({0, 0}, {40, 40}, {130, 130}));
    Image* pause = GameScreens::Panel(canvas, "Pause", "Paused", 640);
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

    Image* over = GameScreens::Panel(canvas, "GameOver", "Match over", 1000);
    Transform* ob = over->transform->FindChild("Box");
    UI::Label(ob, "WinOrLose", "", 110, Placement::Center({760, 160}, {0, 300}), TextAnchor::MiddleCenter,
              ScreenKit::kAccent)
        ->SetBold(true);
    RectTransform* socres = UI::Panel(ob, "Socres", Placement::Center({760, 500}, {0, -80}));
    for (int side = 0; side < 2; ++side) {
        RectTransform* s = UI::Panel(socres->transform, side == 0 ? "ServerScore" : "ClientScore",
                                     Placement::At({0.5f, 1}, {0, side == 0 ? 0.0f : -250.0f}, {760, 230}));
        UI::Image(s->transform, "Back", Art("UI/Slot"), Placement::Fill());
        UI::Label(s->transform, "Name", "", 56, Placement::At({0, 1}, {30, -20}, {500, 70}),
                  TextAnchor::MiddleLeft, kInk);
        RectTransform* score = UI::Panel(s->transform, "Score", Placement::At({0, 0}, {30, 20}, {400, 70}));
        UI::Label(score->transform, "TotalScore", "", 48, Placement::Fill(), TextAnchor::MiddleLeft, kInk);
        UI::Label(s->transform, "Time", "", 40, Placement::At({1, 0}, {-30, 20}, {300, 70}),
                  TextAnchor::MiddleRight, kInk);
        Text* winner =
            UI::Label(s->transform, "Winner", "WINNER", 44, Placement::At({1, 1}, {-30, -20}, {240, 70}),
                      TextAnchor::MiddleRight, {0.85f, 0.35f, 0.05f, 1});
        winner->SetBold(true);
        winner->gameObject->SetActive(false);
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

    GameObject* controller = GameObject::Create("MultiPlayerManage");
    controller->SetActive(false);
    auto* game = controller->AddComponent<MultiPlayerManage>();
    MultiPlayerManage::Instance = game;
    game->scenes = {venue};
    AddOpeningMove(camera, game);

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;
    BuildGameInfo(root, game);
    BuildTopInfo(root, game);
    GameScreens::BuildTipsAndHints(root);
    BuildVsPanel(root, game);
    BuildPanels(root, game);
    BuildScoresPanel(root, game);
    game->loading = ScreenKit::LoadingPanel(root);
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
