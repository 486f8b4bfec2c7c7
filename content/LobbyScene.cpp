#include "content/LobbyScene.h"

#include "content/CommonScene.h"
#include "content/ScreenKit.h"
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
#include "startup/DataInit.h"
#include "startup/Splash.h"

namespace {
using ScreenKit::Art;

PlayerInfo* BuildPlayerPanel(Transform* lobby) {
    Image* bar =
        UI::Image(lobby, "PlayerInfo", Art("UI/Panel"), Placement::At({0.5f, 1}, {0, -40}, {1000, 220}));
    Transform* p = bar->transform;
    auto* info = bar->gameObject->AddComponent<PlayerInfo>();
    info->playerIcon =
        UI::Image(p, "Icon", Art("Icon/Default"), Placement::At({0, 0.5f}, {30, 0}, {160, 160}));
    info->playerName =
        UI::Label(p, "Name", "", 52, Placement::At({0, 1}, {220, -25}, {420, 70}), TextAnchor::MiddleLeft);
    info->playerLevel =
        UI::Label(p, "Level", "", 40, Placement::At({0, 1}, {220, -100}, {200, 50}), TextAnchor::MiddleLeft);
    Image* track = UI::Image(p, "ExpBar", Art("UI/Bar/Back"), Placement::At({0, 0}, {220, 30}, {380, 36}));
    info->playerExp = UI::Image(track->transform, "Fill", Art("UI/Bar/Fill/Orange"), Placement::Fill());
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
    Image* tip = UI::Image(canvas, "MoneyTips", Art("UI/PanelDark"),
                           Placement::At({0.5f, 1}, {0, GameMessage::kRestY}, {520, 260}));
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
    BuildSceneBasics();

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;

    Image* main = UI::Image(root, "Lobby", Art("UI/Background"), Placement::Fill());
    main->gameObject->SetActive(false);  // the splash shows it
    BuildPlayerPanel(main->transform);
    UI::Image(main->transform, "Logo", Art("UI/Logo"), Placement::Center({900, 360}, {0, 420}));
    ScreenKit::ArtButton(main->transform, "Personal", "UI/Button/Green", "Single Player",
                         Placement::Center({640, 180}, {0, -100}));

    auto* message = root->gameObject()->AddComponent<GameMessage>();
    message->moneyObject = BuildMoneyTip(root);

    Image* splashPanel = UI::Image(root, "Splash", Art("UI/Splash"), Placement::Fill());
    ScreenKit::ArtButton(splashPanel->transform, "Play", "UI/Button/Orange", "Play",
                         Placement::Center({520, 170}, {0, -300}), 64);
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
