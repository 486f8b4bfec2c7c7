/*
 * Builds the whole shop panel as a hidden object tree and hands its parts to the Shop component.
 * The three equipment pages are made as empty scrolling grids, each paired with a function that
 * makes one card for it, while the coin and gem pages get their six tiles at once. A tab's number
 * is also the index of its page, so the tab names, the card functions and the page list have to
 * stay in the same order. Clicks on the tabs, the close button and the packs are passed on to the
 * components that act on them.
 */
#include "content/ShopScreen.h"

#include <string>

#include "content/ScreenKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "lobby/BallItem.h"
#include "lobby/CoinsItem.h"
#include "lobby/GemsItem.h"
#include "lobby/LaneItem.h"
#include "lobby/PinItem.h"
#include "lobby/PlayerInfo.h"
#include "lobby/Shop.h"
#include "save/ProductConfig.h"

namespace {
using ScreenKit::Art;
using ScreenKit::kInk;

// Used both for the card and for the grid cell, so the two agree. Two cards and the 40 gap take
// 980 units, within the 1020 that the page's side margins leave of a 1080 wide screen.
constexpr Vector2 kCard{470, 640};

// The description templates: "%" strength, "*" speed, "&" the bonus; a ball's last sentence is
// dropped when it has no bonus.
constexpr const char* kBallText = "Power %   Speed *. Versus coins &";
constexpr const char* kPinText = "Versus experience +&%";
constexpr const char* kLaneText = "A lost versus battle still pays &% of half its prize";

// Works on the base type, so ball, pin and lane cards all get the same currency and trial
// pictures.
void SetPictures(ShopItem* item) {
    item->coins = Art("Icon/Coin");
    item->gems = Art("Icon/Gem");
    item->trialUnActive = Art("UI/Button/Gray");
    item->trialChoose = Art("UI/Button/Purple");
}

// One equipment card: picture, name, description, buy and trial buttons in `group`, use button and
// the in-use marker.
template <class Item>
ShopItem* Card(Transform* container, const char* group, bool ball, const char* templ) {
    Image* card = UI::Image(container, "Item", Art("UI/Panel"), Placement::At({0, 1}, {}, kCard));
    Transform* c = card->transform;
    Transform* pictureParent = c;
    // A ball's picture sits inside the glow, so its path in the card is "Shadow/Icon"; for pins
    // and lanes it is "Icon".
    if (ball)
        pictureParent =
            UI::Image(c, "Shadow", Art("UI/Glow"), Placement::At({0.5f, 1}, {0, -20}, {280, 280}))->transform;
    // Created without a picture, just as the name and price below start out empty: only the card's
    // frame is made here, not its product.
    Image* picture =
        UI::Image(pictureParent, "Icon", {},
                  ball ? Placement::Center({200, 200}) : Placement::At({0.5f, 1}, {0, -40}, {240, 240}));
    picture->SetPreserveAspect(true);
    Image* title = UI::Image(c, "Title", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, -300}, {430, 84}));
    UI::Label(title->transform, "Name", "", 40, Placement::Fill(6));
    // The label starts with the raw template, placeholders included, and is called "Num" on a ball
    // card and "Desc" on the others.
    UI::Label(c, ball ? "Num" : "Desc", templ, 32, Placement::At({0.5f, 1}, {0, -396}, {420, 96}),
              TextAnchor::MiddleCenter, kInk);

    // This panel, the "Use" button and the "Choose" marker share one spot at the card's bottom
    // edge, so showing two of them together would draw one over the other. Inside the panel, 270
    // for "Get" and 160 for "Trial" leave a gap of 10 in the 440.
    RectTransform* buy = UI::Panel(c, group, Placement::At({0.5f, 0}, {0, 24}, {440, 110}));
    Button* get = ScreenKit::ArtButton(buy->transform, "Get", "UI/Button/Green", "",
                                       Placement::At({0, 0.5f}, {}, {270, 110}));
    RectTransform* bg = UI::Panel(get->transform, "Bg", Placement::Fill(10));
    UI::Image(bg->transform, "Icon", {}, Placement::At({0, 0.5f}, {6, 0}, {64, 64}))->raycastTarget = false;
    Text* price = UI::Label(bg->transform, "Text", "", 42, Placement::Fill(), TextAnchor::MiddleCenter);
    // Starts the price where the icon ends, 6 + 64 = 70, so it is centred in the space that
    // remains.
    price->rectTransform()->SetOffsetMin({70, 0});
    Button* trial = ScreenKit::ArtButton(buy->transform, "Trial", "UI/Button/Orange", "Trial",
                                         Placement::At({1, 0.5f}, {}, {160, 110}), 36);
    // Relies on the label being a direct child called "Text", the same name ArtButton looks for.
    trial->transform->Find("Text")->gameObject()->GetComponent<Text>()->rectTransform()->SetOffsetMin({0, 0});
    ScreenKit::ArtButton(c, "Use", "UI/Button/Blue", "Use", Placement::At({0.5f, 0}, {0, 24}, {300, 110}),
                         48);
    Image* inUse = UI::Image(c, "Choose", Art("UI/Slot"), Placement::At({0.5f, 0}, {0, 24}, {300, 110}));
    UI::Image(inUse->transform, "Check", Art("UI/Glyph/Check"), Placement::At({0, 0.5f}, {14, 0}, {70, 70}));
    UI::Label(inUse->transform, "Text", "In use", 42, Placement::Fill(), TextAnchor::MiddleCenter,
              ScreenKit::kAccent)
        ->rectTransform()
        ->SetOffsetMin({70, 0});
    // The component is added after the children, so the complete card is there for it to work
    // with.
    auto* item = card->gameObject->AddComponent<Item>();
    SetPictures(item);
    return item;
}

// A scrolling page of cards two to a row.
Transform* CardPage(Transform* shop, const std::string& name) {
    ScrollRect* view = UI::ScrollView(shop, name, Placement::Fill(), true);
    RectTransform* rt = view->GetComponent<RectTransform>();
    // The margins keep the page clear of what stands above it: the tab bar begins 240 below the
    // top and is 150 high, so it ends at 390, and the page starts at 440.
    rt->SetOffsetMin({30, 40});
    rt->SetOffsetMax({-30, -440});
    GameObject* content = view->content->gameObject;
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kCard);
    grid->SetSpacing({40, 40});
    grid->SetPadding({10, 10, 10, 40});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    // Lets the content grow with its rows; with a fixed height the scroll range would not follow
    // the number of cards.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Returns the inner content that cards are added to, not the page. BuildShopScreen climbs back
    // up from it to find the page object.
    return view->content->transform;
}

// Six pack tiles, "CoinItem1" ... or "GemItem1" ..., three to a row.
template <class Item>
GameObject* PackPage(Transform* shop, const std::string& name, const std::string& tile, const char* art) {
    RectTransform* page = UI::Panel(shop, name, Placement::Fill());
    // The same margins as a card page, so switching tabs does not shift the area.
    page->SetOffsetMin({30, 40});
    page->SetOffsetMax({-30, -440});
    for (int i = 0; i < 6; ++i) {
        // Column is i % 3 and row is i / 3. Tile 4 is in column 1, row 1, at x = 20 + 340 = 360
        // and y = -20 - 520 = -540. The third column ends at 700 + 320 = 1020, the full page width
        // at 1080.
        Image* t = UI::Image(
            page->transform, tile + std::to_string(i + 1), Art("UI/Panel"),
            Placement::At({0, 1}, {20.0f + 340.0f * (i % 3), -20.0f - 520.0f * (i / 3)}, {320, 490}));
        UI::Image(t->transform, "Icon", Art(std::string(art) + std::to_string(i + 1)),
                  Placement::At({0.5f, 1}, {0, -20}, {230, 230}))
            ->SetPreserveAspect(true);
        Text* num = UI::Label(t->transform, "Num", "", 50, Placement::At({0.5f, 1}, {0, -270}, {300, 70}),
                              TextAnchor::MiddleCenter, kInk);
        Button* get = ScreenKit::ArtButton(t->transform, "Get", "UI/Button/Green", "",
                                           Placement::At({0.5f, 0}, {0, 24}, {270, 110}));
        RectTransform* bg = UI::Panel(get->transform, "Bg", Placement::Fill(10));
        // Coin packs show a gem beside the price and gem packs show no icon. The choice is made
        // from the picture path and has to agree with the item type tested below, which moves the
        // price aside for that icon.
        if (std::string(art).find("Coin") != std::string::npos)
            UI::Image(bg->transform, "Icon", Art("Icon/Gem"), Placement::At({0, 0.5f}, {6, 0}, {60, 60}))
                ->raycastTarget = false;
        Text* price = UI::Label(bg->transform, "Text", "", 42, Placement::Fill());
        auto* item = t->gameObject->AddComponent<Item>();
        // The index counts from 0 although the object names count from 1: "CoinItem1" has index 0.
        item->index = i;
        item->get = get->gameObject;
        // Decided at compile time because the two item types have differently named fields; an
        // ordinary if would have to compile both branches for each type.
        if constexpr (std::is_same_v<Item, CoinsItem>) {
            item->coinsNum = num;
            item->coinsPrice = price;
            price->rectTransform()->SetOffsetMin({60, 0});
        } else {
            item->gemsNum = num;
            item->gemsPrice = price;
        }
        // The raw pointer is captured on the footing that the button is a child of the tile
        // carrying the item, so both go together.
        get->onClick.AddListener([item] { item->BtnOnClick(); });
    }
    return page->gameObject;
}
}  // namespace

Shop* BuildShopScreen(Transform* canvas) {
    Image* panel = UI::Image(canvas, "Shop", Art("UI/Background"), Placement::Fill());
    panel->gameObject->SetActive(false);  // added first: showing it fills the first tab
    Transform* s = panel->transform;
    auto* shop = panel->gameObject->AddComponent<Shop>();
    Image* header =
        UI::Image(s, "Header", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {-40, -50}, {480, 140}));
    UI::Label(header->transform, "Text", "Shop", 72, Placement::Fill());
    // The balances, kept up to date while the shop is open.
    auto* balances = UI::Panel(s, "Balances", Placement::At({1, 1}, {-20, -40}, {250, 160}))
                         ->gameObject->AddComponent<PlayerInfo>();
    // Makes one balance row and returns its number label for PlayerInfo to write to. Rows are 72
    // high and 84 apart, so two of them take 156 of the panel's 160.
    auto slot = [&](const char* name, const char* icon, float y) {
        Image* bg = UI::Image(balances->transform, std::string(name) + "Slot", Art("UI/Slot"),
                              Placement::At({0, 1}, {0, y}, {250, 72}));
        UI::Image(bg->transform, "Icon", Art(icon), Placement::At({0, 0.5f}, {6, 0}, {58, 58}));
        return UI::Label(bg->transform, name, "0", 40, Placement::At({1, 0.5f}, {-14, 0}, {170, 64}),
                         TextAnchor::MiddleRight);
    };
    balances->playerCoins = slot("Coins", "Icon/Coin", 0);
    balances->playerJewel = slot("Jewel", "Icon/Gem", -84);
    Button* close = ScreenKit::ArtButton(s, "Close", "UI/RoundButton/Blue", "",
                                         Placement::At({0, 1}, {30, -50}, {130, 130}));
    UI::Image(close->transform, "Glyph", Art("UI/Glyph/Back"), Placement::Fill(28))->raycastTarget = false;
    close->onClick.AddListener([shop] { shop->CloseShop(); });

    // The position in this list is the number passed to ShowShop.
    const char* tabs[] = {"Balls", "Pins", "Lanes", "Coins", "Gems"};
    RectTransform* bar = UI::Panel(s, "Tabs", Placement::At({0.5f, 1}, {0, -240}, {1040, 150}));
    for (int i = 0; i < 5; ++i) {
        // Tabs are 196 wide and 208 apart; the last one starts at 8 + 832 = 840 and ends at 1036,
        // inside the 1040 bar.
        Button* tab =
            ScreenKit::ArtButton(bar->transform, tabs[i], i < 3 ? "UI/Button/Blue" : "UI/Button/Purple",
                                 tabs[i], Placement::At({0, 0.5f}, {8.0f + 208.0f * i, 0}, {196, 130}), 44);
        tab->onClick.AddListener([shop, i] { shop->ShowShop(i); });
    }
    // Comes before any item component is made: the pack items follow below, the cards when their
    // functions are called.
    ProductConfig::LoadCatalogue();
    shop->shopItemContent = {CardPage(s, "BallPage"), CardPage(s, "PinPage"), CardPage(s, "LanePage")};
    // Each function makes one card under the parent it is given; its index matches the content
    // list above.
    shop->shopItemObject = {[](Transform* c) { return Card<BallItem>(c, "GetBall", true, kBallText); },
                            [](Transform* c) { return Card<PinItem>(c, "GetPan", false, kPinText); },
                            [](Transform* c) { return Card<LaneItem>(c, "GetLane", false, kLaneText); }};
    // Two steps up from the content, past the scroll view's viewport, is the page itself, the
    // object that a tab has to show or hide.
    for (int i = 0; i < 3; ++i)
        shop->pages[static_cast<size_t>(i)] =
            shop->shopItemContent[static_cast<size_t>(i)]->parent()->parent()->gameObject();
    shop->pages[3] = PackPage<CoinsItem>(s, "CoinPage", "CoinItem", "Icon/CoinPack/");
    shop->pages[4] = PackPage<GemsItem>(s, "GemPage", "GemItem", "Icon/GemPack/");
    return shop;
}
