#include "content/LobbyScene.h"

#include "content/CommonScene.h"
#include "content/ScreenKit.h"
#include "core/DataInit.h"
#include "core/Splash.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "lobby/GameMessage.h"
#include "lobby/Lobby.h"
#include "lobby/PlayerInfo.h"
#include "save/ProductConfig.h"

namespace {
using ScreenKit::Block;

PlayerInfo* BuildPlayerPanel(Transform* lobby) {
    Image* bar =
        Block(lobby, "PlayerInfo", Placement::At({0.5f, 1}, {0, -40}, {1000, 220}), ScreenKit::kPanel);
    Transform* p = bar->transform;
    auto* info = bar->gameObject->AddComponent<PlayerInfo>();
    info->playerIcon = Block(p, "Icon", Placement::At({0, 0.5f}, {30, 0}, {160, 160}), Color::gray());
    info->playerName =
        UI::Label(p, "Name", "", 52, Placement::At({0, 1}, {220, -25}, {420, 70}), TextAnchor::MiddleLeft);
    info->playerLevel =
        UI::Label(p, "Level", "", 40, Placement::At({0, 1}, {220, -100}, {200, 50}), TextAnchor::MiddleLeft);
    Image* track = Block(p, "ExpBar", Placement::At({0, 0}, {220, 30}, {380, 30}), {1, 1, 1, 0.2f});
    info->playerExp = Block(track->transform, "Fill", Placement::Fill(), ScreenKit::kAccent);
    info->playerExp->type = Image::Type::Filled;
    info->playerExp->fillMethod = Image::FillMethod::Horizontal;
    info->playerExp->fillAmount = 0;
    UI::Label(p, "CoinLabel", "Coins", 36, Placement::At({1, 1}, {-200, -30}, {160, 50}),
              TextAnchor::MiddleRight);
    info->playerCoins =
        UI::Label(p, "Coins", "0", 44, Placement::At({1, 1}, {-30, -30}, {160, 60}), TextAnchor::MiddleRight);
    UI::Label(p, "JewelLabel", "Gems", 36, Placement::At({1, 0}, {-200, 40}, {160, 50}),
              TextAnchor::MiddleRight);
    info->playerJewel =
        UI::Label(p, "Jewel", "0", 44, Placement::At({1, 0}, {-30, 40}, {160, 60}), TextAnchor::MiddleRight);
    return info;
}

// The floating money tip: one line each for coins, gems and experience, faded out at rest.
GameObject* BuildMoneyTip(Transform* canvas) {
    Image* tip = Block(canvas, "MoneyTips", Placement::At({0.5f, 1}, {0, GameMessage::kRestY}, {520, 260}),
                       ScreenKit::kPanel);
    tip->raycastTarget = false;
    auto* group = tip->gameObject->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    const char* rows[] = {"Coin", "Jewel", "Exp"};
    for (int i = 0; i < 3; ++i) {
        RectTransform* row =
            UI::Panel(tip->transform, rows[i], Placement::At({0.5f, 1}, {0, -20.0f - 75 * i}, {480, 70}));
        UI::Label(row->transform, "Label", rows[i], 40, Placement::At({0, 0.5f}, {0, 0}, {200, 70}),
                  TextAnchor::MiddleLeft);
        UI::Label(row->transform, "Text", "", 44, Placement::At({1, 0.5f}, {0, 0}, {260, 70}),
                  TextAnchor::MiddleRight, ScreenKit::kAccent);
    }
    tip->gameObject->SetActive(false);
    return tip->gameObject;
}
}  // namespace

void BuildLobbyScene(Scene&) {
    // Created first: the saved data and the catalogue are in place before anything else wakes.
    GameObject* startup = GameObject::Create("DataInit");
    startup->AddComponent<DataInit>();
    startup->AddComponent<ProductConfig>();
    BuildCameraAndLight();

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;

    Image* main = Block(root, "Lobby", Placement::Fill(), {0.12f, 0.16f, 0.28f, 1});
    main->gameObject->SetActive(false);  // the splash shows it
    BuildPlayerPanel(main->transform);
    UI::Label(main->transform, "Title", "Pinfall", 120, Placement::Center({900, 200}, {0, 420}));
    UI::Button(main->transform, "Personal", {}, "Single Player", Placement::Center({640, 180}, {0, -100}),
               56);

    auto* message = root->gameObject()->AddComponent<GameMessage>();
    message->moneyObject = BuildMoneyTip(root);

    Image* splashPanel = Block(root, "Splash", Placement::Fill(), {0.05f, 0.07f, 0.12f, 1});
    UI::Label(splashPanel->transform, "Title", "Pinfall", 140, Placement::Center({900, 240}, {0, 300}));
    UI::Button(splashPanel->transform, "Play", {}, "Play", Placement::Center({520, 170}, {0, -300}), 64);
    auto* splash = splashPanel->gameObject->AddComponent<Splash>();
    splash->lobby = main->gameObject;

    auto* lobby = root->gameObject()->AddComponent<Lobby>();
    lobby->lobby = main->gameObject;
    lobby->loading = ScreenKit::LoadingPanel(root);

    ScreenKit::DispatchByName(main->transform, [lobby](const std::string& name) { lobby->BtnClick(name); });
    ScreenKit::DispatchByName(splashPanel->transform, [splash](const std::string& name) {
        if (name == "Play") splash->PlayGame();
    });
}
