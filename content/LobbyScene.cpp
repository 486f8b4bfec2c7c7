/*
 * Assembles the lobby scene object by object, then ties its buttons to the code that answers them.
 * `BuildLobbyScene` sets the order: data components first, then the canvas with the `Lobby`
 * component on it, the panels, shop, dialogs and splash, and the button dispatch once the buttons
 * exist. `Lobby` is the meeting point, as its fields receive panels and buttons while they are
 * made. Taps on the main panel and the corner go to `Dispatch` by button name, so the name decides
 * what a button does.
 */
#include "content/LobbyScene.h"

#include "content/CommonScene.h"
#include "content/LobbyDialogs.h"
#include "content/RoomScreen.h"
#include "content/ScreenKit.h"
#include "content/ShopScreen.h"
#include "content/VersusScreens.h"
#include "core/SoundManage.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "lobby/BattlePassTips.h"
#include "lobby/EventListener.h"
#include "lobby/FreeReward.h"
#include "lobby/GameMessage.h"
#include "lobby/Lobby.h"
#include "lobby/PlayerInfo.h"
#include "lobby/Shop.h"
#include "lobby/TimeManage.h"
#include "save/ProductConfig.h"
#include "startup/DataInit.h"
#include "startup/Splash.h"

namespace {
using ScreenKit::Art;

PlayerInfo* BuildPlayerPanel(Transform* lobby) {
    // Dark, so the white texts read on it whatever the background behind.
    Image* bar =
        UI::Image(lobby, "PlayerInfo", Art("UI/PanelDark"), Placement::At({0.5f, 1}, {0, -36}, {1020, 230}));
    Transform* p = bar->transform;
    auto* info = bar->gameObject->AddComponent<PlayerInfo>();
    Image* frame = UI::Image(p, "IconFrame", Art("UI/Frame"), Placement::At({0, 0.5f}, {24, 0}, {180, 180}));
    info->playerIcon = UI::Image(frame->transform, "Icon", Art("Icon/Default"), Placement::Fill(10));
    info->playerName =
        UI::Label(p, "Name", "", 50, Placement::At({0, 1}, {228, -26}, {420, 66}), TextAnchor::MiddleLeft);
    info->playerLevel = UI::Label(p, "Level", "", 40, Placement::At({0, 1}, {228, -96}, {200, 50}),
                                  TextAnchor::MiddleLeft, ScreenKit::kAccent);
    Image* track = UI::Image(p, "ExpBar", Art("UI/Bar/Back"), Placement::At({0, 0}, {228, 32}, {400, 38}));
    info->playerExp = UI::Image(track->transform, "Fill", Art("UI/Bar/Fill/Orange"), Placement::Fill());
    // As a filled image the bar keeps its size and shows the share set by its fill amount; 0
    // leaves it empty until a value is set.
    info->playerExp->SetType(Image::Type::Filled);
    info->playerExp->SetFillMethod(Image::FillMethod::Horizontal);
    info->playerExp->SetFillAmount(0);
    // The two balances, each in a slot with its currency picture.
    auto balance = [p](const char* name, const char* icon, float y) {
        // The slot is named after its label, "CoinsSlot" around "Coins", and the label is what
        // `PlayerInfo` keeps. At y 50 and -50 with a height of 84, the two slots stay 16 apart.
        Image* slot = UI::Image(p, std::string(name) + "Slot", Art("UI/Slot"),
                                Placement::At({1, 0.5f}, {-28, y}, {320, 84}));
        UI::Image(slot->transform, "Icon", Art(icon), Placement::At({0, 0.5f}, {8, 0}, {68, 68}));
        return UI::Label(slot->transform, name, "0", 44, Placement::At({1, 0.5f}, {-20, 0}, {220, 70}),
                         TextAnchor::MiddleRight);
    };
    info->playerCoins = balance("Coins", "Icon/Coin", 50);
    info->playerJewel = balance("Jewel", "Icon/Gem", -50);
    return info;
}

// A round picture button with its caption below it.
Button* RoundButton(Transform* parent, const std::string& name, const char* colour, const char* glyph,
                    const std::string& caption, const Placement& at) {
    // Made without text, since glyph and caption are children of their own. `colour` completes the
    // art name: "Yellow" gives "UI/RoundButton/Yellow". The glyph takes no pointer hits, so
    // presses land on the button under it.
    Button* b = ScreenKit::ArtButton(parent, name, std::string("UI/RoundButton/") + colour, "", at);
    b->pressedScale = 0.92f;
    UI::Image(b->transform, "Glyph", Art(glyph), Placement::Fill(26))->raycastTarget = false;
    UI::Label(b->transform, "Caption", caption, 32, Placement::At({0.5f, 0}, {0, -46}, {220, 44}));
    return b;
}

// The main panel's own controls: the game modes in the middle, the shop and rewards down the left.
void BuildMainControls(Transform* main) {
    UI::Image(main, "Logo", Art("UI/Logo"), Placement::Center({820, 330}, {0, 470}));
    RectTransform* modes = UI::Panel(main, "Modes", Placement::Center({700, 860}, {0, -260}));
    const struct {
        const char* name;
        const char* art;
        const char* text;
    } kModes[] = {{"Personal", "UI/Button/Green", "Single Player"},
                  {"Global", "UI/Button/Blue", "Versus"},
                  {"Championships", "UI/Button/Orange", "Championship"},
                  {"LAN", "UI/Button/Purple", "LAN Match"}};
    // Rows step by 215 with a height of 180, leaving 35 between; the four take 3 * 215 + 180 = 825
    // of the panel's 860. Their names are not listed in `Dispatch`, so they reach
    // `Lobby::BtnClick` unchanged.
    for (int i = 0; i < 4; ++i)
        ScreenKit::ArtButton(modes->transform, kModes[i].name, kModes[i].art, kModes[i].text,
                             Placement::At({0.5f, 1}, {0, -215.0f * i}, {640, 180}), 60)
            ->pressedScale = 0.95f;

    RectTransform* side = UI::Panel(main, "Side", Placement::At({0, 1}, {20, -300}, {170, 1000}));
    // The buttons stand 210 apart and are 140 high; the 70 between them has to hold the caption
    // that hangs below each.
    RoundButton(side->transform, "Shop", "Yellow", "UI/Glyph/Plus", "Shop",
                Placement::At({0.5f, 1}, {}, {140, 140}));
    RoundButton(side->transform, "CheckIn", "Green", "UI/Glyph/Gift", "Check-in",
                Placement::At({0.5f, 1}, {0, -210}, {140, 140}));
    Button* pass = RoundButton(side->transform, "BattlePass", "Purple", "UI/Glyph/Trophy", "Pass",
                               Placement::At({0.5f, 1}, {0, -420}, {140, 140}));
    Image* marker = UI::Image(pass->transform, "Tips", Art("UI/RoundButton/Red"),
                              Placement::At({1, 1}, {6, 6}, {44, 44}));
    marker->raycastTarget = false;
    // The component sits on the button and not on the marker, so switching the marker off leaves
    // the component's own object active.
    pass->gameObject->AddComponent<BattlePassTips>()->tips = marker->gameObject;
    Button* free = RoundButton(side->transform, "FreeReward", "Orange", "UI/Glyph/Play", "Free coins",
                               Placement::At({0.5f, 1}, {0, -630}, {140, 140}));
    // The caption also serves as `freeCoinsTime`. It is found by the name `RoundButton` gives it
    // and then renamed, so the lookup has to stay ahead of the rename.
    Transform* time = free->transform->Find("Caption");
    time->gameObject()->name = "Time";
    auto* reward = free->gameObject->AddComponent<FreeReward>();
    reward->freeCoinsTime = time->gameObject()->GetComponent<Text>();
    free->onClick.AddListener([reward] { reward->ShowVideo(); });

    RectTransform* corner = UI::Panel(main, "Offers", Placement::At({1, 0}, {-20, 40}, {560, 120}));
    // `BuildLobbyScene` fetches these two by the paths "Offers/no_ad" and "Offers/moreAdBtn";
    // renaming a button breaks that lookup as well as the match in `Dispatch`.
    ScreenKit::ArtButton(corner->transform, "no_ad", "UI/Button/Red", "No Ads",
                         Placement::At({1, 0.5f}, {}, {260, 110}), 40);
    ScreenKit::ArtButton(corner->transform, "moreAdBtn", "UI/Button/Gray", "More",
                         Placement::At({0, 0.5f}, {}, {260, 110}), 40);
}

// A panel entered from the main panel; hidden until then.
GameObject* ModePanel(Transform* root, const std::string& name) {
    Image* panel = UI::Image(root, name, Art("UI/Background"), Placement::Fill());
    panel->gameObject->SetActive(false);
    return panel->gameObject;
}

// The panels the other modes fill, each by its own builder, called here.
void BuildModePanels(Transform* root, Lobby* lobby) {
    lobby->personal = ModePanel(root, "personal");
    lobby->championships = ModePanel(root, "Championships");
    lobby->lan_room = ModePanel(root, "lan_room");
    BuildRoomScreen(lobby->lan_room->transform(), lobby);
}

// Above every panel: the settings button, and the back button shown in the versus scene choice.
void BuildCornerButtons(Transform* root, Lobby* lobby) {
    RectTransform* corner = UI::Panel(root, "Corner", Placement::At({0, 0}, {}, {1080, 160}));
    corner->SetAnchorMax({1, 0});
    // Both buttons take the same spot, so showing both at once would stack them: the back button
    // starts hidden.
    lobby->setting = RoundButton(corner->transform, "setting", "Blue", "UI/Glyph/Settings", "",
                                 Placement::At({0, 0.5f}, {28, 10}, {120, 120}))
                         ->gameObject;
    lobby->back = RoundButton(corner->transform, "back", "Blue", "UI/Glyph/Back", "",
                              Placement::At({0, 0.5f}, {28, 10}, {120, 120}))
                      ->gameObject;
    lobby->back->SetActive(false);
}

// Names are matched exactly, and one that is not listed goes on to `Lobby::BtnClick`. A new button
// therefore needs a branch here or handling there.
void Dispatch(Lobby* lobby, Shop* shop, const std::string& name) {
    if (name == "Shop" || name == "no_ad") {
        // Adverts go with a spend on gems: the remove-ads button opens the gem packs.
        if (SoundManage::Instance) SoundManage::Instance->BtnClick();
        // The shop is switched on before a page is picked, so `ShowShop` acts on an active object.
        // A plain "Shop" tap picks no page here.
        shop->gameObject->SetActive(true);
        if (name == "no_ad") shop->ShowShop(4);
    } else if (name == "setting")
        lobby->Setting();
    else if (name == "back")
        lobby->BackFromPersonal();
    else if (name == "CheckIn")
        lobby->CheckIn();
    else if (name == "BattlePass")
        lobby->BattlePass();
    else if (name == "moreAdBtn")
        lobby->ShowMore();
    else
        lobby->BtnClick(name);
}
}  // namespace

void BuildLobbyScene(Scene&) {
    // Created first: the saved data and the catalogue are in place before anything else wakes.
    GameObject* startup = GameObject::Create("DataInit");
    startup->AddComponent<DataInit>();
    startup->AddComponent<ProductConfig>();
    BuildSceneBasics();
    GameObject::Create("TimeManage")->AddComponent<TimeManage>();
    GameObject::Create("EventListener")->AddComponent<EventListener>();

    Canvas* canvas = ScreenKit::ScaledCanvas("Canvas", 0);
    Transform* root = canvas->transform;
    auto* lobby = root->gameObject()->AddComponent<Lobby>();

    Image* main = UI::Image(root, "Lobby", Art("UI/Background"), Placement::Fill());
    main->gameObject->SetActive(false);  // the splash shows it
    lobby->lobby = main->gameObject;
    PlayerInfo* info = BuildPlayerPanel(main->transform);
    info->rewardClock = lobby;
    BuildMainControls(main->transform);
    lobby->no_ad = main->transform->Find("Offers/no_ad")->gameObject();
    lobby->moreAdBtn = main->transform->Find("Offers/moreAdBtn")->gameObject();
    BuildModePanels(root, lobby);
    BuildCornerButtons(root, lobby);

    Shop* shop = BuildShopScreen(root);
    auto* message = root->gameObject()->AddComponent<GameMessage>();
    // Built after the main panel, the corner and the shop, so the dialog layer comes later among
    // the canvas's children and lies over them. The splash and the loading panel follow in the
    // same way.
    LobbyDialogs::Build(root, message, lobby);

    Image* splashPanel = UI::Image(root, "Splash", Art("UI/Splash"), Placement::Fill());
    ScreenKit::ArtButton(splashPanel->transform, "Play", "UI/Button/Orange", "Play",
                         Placement::Center({520, 170}, {0, -300}), 64);
    auto* splash = splashPanel->gameObject->AddComponent<Splash>();
    splash->lobby = main->gameObject;

    lobby->loading = ScreenKit::LoadingPanel(root);
    // Receives `lobby` and nothing else, so the panels it is to work on must already be in the
    // lobby's fields.
    VersusScreens::Build(lobby);

    // Comes when the buttons under both roots exist. The pointers are captured by value because
    // these locals are gone by the time a button is tapped. "Corner" is the name given in
    // `BuildCornerButtons`.
    for (Transform* t : {main->transform, root->Find("Corner")})
        ScreenKit::DispatchByName(t, [lobby, shop](const std::string& name) { Dispatch(lobby, shop, name); });
    // The splash lies outside both roots above, so its one button gets a dispatch of its own.
    ScreenKit::DispatchByName(splashPanel->transform, [splash](const std::string& name) {
        if (name == "Play") splash->PlayGame();
    });
}
