/*
 * Adds the versus and championship screens to an existing lobby and fills the frames of their
 * dialogs. VersusScreens::Build goes first through the Competition screen (venue pages and
 * opponent search) and the Chamoionships screen (the bracket), then through the dialogs, because
 * the exit and trial dialogs need pointers to those screens. Both screens are optional and depend
 * on the matching lobby panel. The builders create objects, store them in the component's fields
 * and hide what should not show yet. Taps travel either through a dispatcher by button name or, in
 * the dialogs, through a listener on the button.
 */
#include "content/VersusScreens.h"

#include <string>

#include "content/ScreenKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "lobby/DialogBase.h"
#include "lobby/Lobby.h"
#include "lobby/TrialDialog.h"
#include "lobby/UUICenterOnChild.h"
#include "versus/BattleResultDialog.h"
#include "versus/Chamoionships.h"
#include "versus/ChamoionshipsInfo.h"
#include "versus/ChampionshipsDialog.h"
#include "versus/Competition.h"
#include "versus/ExitMatchingDialog.h"
#include "versus/SceneItem.h"

namespace {
using ScreenKit::Art;
// Registered once in Build and given to both screens as their coins prefab, so the string must
// stay the same in all three places.
constexpr const char* kCoin = "LobbyCoin";
constexpr Color kTitle{1, 0.9f, 0.55f, 1};
// Names and colours are indexed by venue number in VenueCard; both tables need an entry for each
// index below Competition::kVenues.
const char* const kVenueNames[] = {"City Lanes", "Ocean Bowl", "Royal Arena"};
constexpr Color kVenueColours[] = {{1, 0.45f, 0.4f, 1}, {0.45f, 0.55f, 1, 1}, {0.85f, 0.45f, 1, 1}};

// Returns its argument so that an object can be hidden and stored in one expression.
GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

// Runs when the prefab is instantiated, not while the screens are built, so it may rely on nothing
// but the parent passed in.
GameObject* BuildCoin(Transform* parent) {
    return UI::Image(parent, kCoin, Art("Icon/Coin"), Placement::Center({64, 64}))->gameObject;
}

// The name matters beyond the hierarchy: callers leave the button without a listener and act on
// its name in the panel's dispatcher.
Button* RoundButton(Transform* parent, const std::string& name, const std::string& glyph,
                    const Placement& at) {
    Button* b = UI::Button(parent, name, Art("UI/RoundButton/Blue"), "", at);
    // The glyph lies over the button; it must not catch the touch itself, or the button's middle
    // would stop answering.
    UI::Image(b->transform, "Glyph", Art("UI/Glyph/" + glyph), Placement::Fill(28))->raycastTarget = false;
    return b;
}

// Expects i from 0 up. The visible names count from 1, so card 0 is SceneItem1 with the button
// Play1, and the dispatcher in BuildCompetition subtracts the 1 again.
SceneItem* VenueCard(Transform* row, int i) {
    // Cards sit 1080 apart, the width of the Scenes panel, so one page shows one card: x is 540,
    // 1620 and 2700 for i = 0, 1 and 2.
    Image* card = UI::Image(row, "SceneItem" + std::to_string(i + 1), Art("UI/Panel"),
                            Placement::At({0, 0.5f}, {540 + i * 1080.0f, 0}, {760, 1000}), kVenueColours[i]);
    card->gameObject->SetActive(false);  // the names and texts are set before the card wakes
    UI::Label(card->transform, "Title", kVenueNames[i], 72, Placement::At({0.5f, 1}, {0, -70}, {700, 100}))
        ->SetBold(true);
    UI::Image(card->transform, "Trophy", Art("UI/Glyph/Trophy"), Placement::Center({260, 260}, {0, 150}),
              kTitle);
    RectTransform* fee = UI::Panel(card->transform, "EntryFee", Placement::Center({640, 80}, {0, -80}));
    Text* feeText = UI::Label(fee->transform, "Value", "Entry fee: %", 48, Placement::Fill(),
                              TextAnchor::MiddleCenter, ScreenKit::kAccent);
    RectTransform* online = UI::Panel(card->transform, "Online", Placement::Center({640, 70}, {0, -170}));
    Text* onlineText = UI::Label(online->transform, "Value", "Online: %", 40, Placement::Fill());
    ScreenKit::ArtButton(card->transform, "Play" + std::to_string(i + 1), "UI/Button/Green", "Play",
                         Placement::Center({460, 150}, {0, -360}));
    // Shades the whole card, the Play button included, so it must let touches through or the card
    // could not be played.
    Image* black = UI::Image(card->transform, "Black", {}, Placement::Fill(), {0, 0, 0, 0.45f});
    black->raycastTarget = false;
    auto* item = card->gameObject->AddComponent<SceneItem>();
    item->feeValue = feeText;
    item->onlinePerson = onlineText;
    card->gameObject->SetActive(true);
    return item;
}

// Needs lobby->personal, which Build checks before calling. The component sits on its own child
// object, while the visible parts are attached to the panel itself.
Competition* BuildCompetition(Lobby* lobby) {
    Transform* panel = lobby->personal->transform();
    GameObject* holder = GameObject::Create("Competition", panel);
    auto* c = holder->AddComponent<Competition>();
    c->loading = lobby->loading;
    c->coins = kCoin;
    RectTransform* title = UI::Panel(panel, "Title", Placement::At({0.5f, 1}, {0, -212}, {900, 140}));
    UI::Label(title->transform, "Text", "Versus", 96, Placement::Fill(), TextAnchor::MiddleCenter, kTitle)
        ->SetBold(true);
    c->title = title;

    RectTransform* scenes = UI::Panel(panel, "Scenes", Placement::Center({1080, 1100}, {0, -40}));
    c->scenes = scenes->gameObject;
    // The venue pages in a horizontal scroll view that settles on whole pages.
    ScrollRect* list = UI::ScrollView(scenes->transform, "SceneList", Placement::Fill(), false);
    // The content is as wide as all pages together; the height of 0 is a size delta, not a height
    // in itself.
    list->content->SetSizeDelta({Competition::kVenues * Competition::kPageWidth, 0});
    for (int i = 0; i < Competition::kVenues; ++i)
        c->items[static_cast<size_t>(i)] = VenueCard(list->content->transform, i);
    // The pager needs both the parent of the cards, to know the pages, and the scroll view that it
    // moves. It is added after the cards so that they are already there as children.
    auto* pages = list->gameObject->AddComponent<UUICenterOnChild>();
    pages->uUIGrid = list->content->transform;
    pages->scrollRect = list;
    c->sceneList = pages;
    c->leftButton =
        RoundButton(scenes->transform, "Left", "Left", Placement::At({0, 0.5f}, {70, 0}, {120, 120}))
            ->gameObject;
    c->rightButton =
        RoundButton(scenes->transform, "Right", "Right", Placement::At({1, 0.5f}, {-70, 0}, {120, 120}))
            ->gameObject;
    c->facebookLoginBtn =
        ScreenKit::ArtButton(scenes->transform, "FacebookLogin", "UI/Button/Blue", "Facebook login",
                             Placement::At({0.5f, 0}, {0, -80}, {600, 130}), 48)
            ->gameObject;
    c->EquipmentBtn = ScreenKit::ArtButton(scenes->transform, "Equipment", "UI/Button/Purple", "Equipment",
                                           Placement::At({0.5f, 0}, {0, -230}, {600, 130}), 48)
                          ->gameObject->GetComponent<RectTransform>();

    Image* vs = UI::Image(panel, "VsPanel", {}, Placement::Fill(), {0.02f, 0.04f, 0.12f, 0.7f});
    // The search overlay starts hidden. The lobby gets the same object, so Lobby and Competition
    // share its active state and either can change it under the other.
    c->vsPanel = Hidden(vs->gameObject);
    lobby->vsPanel = c->vsPanel;
    Image* map =
        UI::Image(vs->transform, "WorldMap", Art("UI/WorldMap"), Placement::Center({900, 560}, {0, 330}));
    // The map and the Coins row below are both centred at (0, 330) and both start hidden; they
    // take turns in one place, so showing both would overlap them.
    c->worldMap = Hidden(map->gameObject);
    Image* marker = UI::Image(map->transform, "Player", Art("UI/Marker"), Placement::Center({80, 100}));
    c->playerTransform = marker->transform;
    UI::Label(map->transform, "Searching", "Searching for an opponent...", 44,
              Placement::At({0.5f, 0}, {0, -60}, {900, 60}));
    // The two boxes stand at x -230 and 230 with the VS word centred between them at the same
    // height, so moving one calls for moving all three.
    c->player1 = ScreenKit::PlayerBox(vs->transform, "Player1", Placement::Center({420, 520}, {-230, -320}),
                                      {0.45f, 0.7f, 1, 1});
    c->player2 = ScreenKit::PlayerBox(vs->transform, "Player2", Placement::Center({420, 520}, {230, -320}),
                                      {1, 0.5f, 0.45f, 1});
    // The opponent's picture comes in from the side at the reveal.
    if (Transform* icon = c->player2->transform()->Find("Icon"))
        icon->SetLocalPosition(icon->localPosition() + Vector3{600, 0, 0});
    RectTransform* coinsRow = UI::Panel(vs->transform, "Coins", Placement::Center({700, 200}, {0, 330}));
    UI::Image(coinsRow->transform, "Icon", Art("Icon/Coin"), Placement::At({0, 0.5f}, {60, 0}, {140, 140}));
    UI::Label(coinsRow->transform, "Num", "0", 110, Placement::At({1, 0.5f}, {0, 0}, {480, 160}),
              TextAnchor::MiddleLeft, ScreenKit::kAccent)
        ->SetBold(true);
    Hidden(coinsRow->gameObject);
    RectTransform* vsWord = UI::Panel(vs->transform, "VS", Placement::Center({600, 400}, {0, -320}));
    // Instantiate can give null; vsAnim then keeps its default, and the screen is still built
    // without the animation.
    if (GameObject* anim = Prefabs::Instantiate("VSArmature", vsWord->transform)) c->vsAnim = anim;
    Hidden(vsWord->gameObject);
    // Empty points, both at the centre of the Coins row. They are siblings of the row, not
    // children, so they stay active while the row is hidden.
    c->coins1 = UI::Panel(vs->transform, "Coins1", Placement::Center({10, 10}, {0, 330}))->transform;
    c->coins2 = UI::Panel(vs->transform, "Coins2", Placement::Center({10, 10}, {0, 330}))->transform;
    c->exitMatchingBtn =
        RoundButton(vs->transform, "ExitMatching", "Close", Placement::At({1, 1}, {-80, -80}, {120, 120}))
            ->gameObject;
    // One handler serves the panel's buttons. Left and Right share MoveScene, whose argument is
    // true for left. A venue button must be Play plus exactly one character: Play3 gives '3' - '1'
    // = 2, the index of the last venue. The length test keeps longer names that begin with Play
    // from being read as a venue.
    ScreenKit::DispatchByName(panel, [c](const std::string& name) {
        if (name == "Left" || name == "Right")
            c->MoveScene(name == "Left");
        else if (name.rfind("Play", 0) == 0 && name.size() == 5)
            c->SceneChoose(name[4] - '1');
        else if (name == "FacebookLogin")
            c->LoginFacebook();
        else if (name == "ExitMatching")
            c->StopMatching();
    });
    return c;
}

// One place in the bracket. It starts with no name, the None icon, and both the Block highlight
// and the Lose cover hidden. The children are meant to be found by name, so the names are the
// interface to the slot.
GameObject* Slot(Transform* parent, const std::string& name, const Placement& at) {
    Image* slot = UI::Image(parent, name, Art("UI/Slot"), at);
    // Reaches 8 units past the slot on each side and is made before the icon and name, so it shows
    // as a highlight behind them.
    Image* block = UI::Image(slot->transform, "Block", {}, Placement::Fill(-8), {1, 0.85f, 0.3f, 0.9f});
    block->raycastTarget = false;
    Hidden(block->gameObject);
    UI::Image(slot->transform, "Icon", Art("Icon/None"), Placement::At({0.5f, 1}, {0, -10}, {100, 100}));
    RectTransform* name2 = UI::Panel(slot->transform, "Name", Placement::At({0.5f, 0}, {0, 6}, {200, 40}));
    // Long names stay on one line; wrapping would push them out of a strip just 40 high.
    UI::Label(name2->transform, "Text", "", 24, Placement::Fill())->SetWrap(false);
    // Made last so that it covers the icon and the name when a player is out.
    Image* lose = UI::Image(slot->transform, "Lose", {}, Placement::Fill(), {0.1f, 0.1f, 0.1f, 0.7f});
    UI::Label(lose->transform, "Text", "Lose", 40, Placement::Fill(), TextAnchor::MiddleCenter,
              {1, 0.4f, 0.4f, 1});
    Hidden(lose->gameObject);
    return slot->gameObject;
}

// Needs lobby->championships. It draws the lines first, then the slots, then the search strip, the
// announcement and the result on top, so each later layer can cover the bracket when shown.
Chamoionships* BuildChampionship(Lobby* lobby) {
    GameObject* panelObject = lobby->championships;
    Transform* panel = panelObject->transform();
    // Built while hidden: the screen runs its routines when it is shown.
    GameObject* holder = GameObject::Create("Bracket", panel);
    auto* c = holder->AddComponent<Chamoionships>();
    // This is the lobby's own field of that name, not the Lobby component passed in.
    c->lobby = lobby->lobby;
    c->loading = lobby->loading;
    c->coins = kCoin;
    c->defaultIcon = Art("Icon/Default");
    c->noIcon = Art("Icon/None");
    UI::Label(panel, "Title", "Championship", 90, Placement::At({0.5f, 1}, {0, -150}, {1000, 130}),
              TextAnchor::MiddleCenter, kTitle)
        ->SetBold(true);
    // The bracket's lines: each pair joined and led up to the slot its winner goes to.
    const Color line{0.75f, 0.8f, 1, 0.55f};
    // Joins two slots to the one above them. leftX and rightX are the centres of the pair, fromY
    // is their top edge and toY the bottom edge of the next slot. Two uprights rise to midY, a bar
    // links them, and one upright leads on from the middle. The index i keeps the line names
    // distinct across the rounds.
    auto join = [&](float leftX, float rightX, float fromY, float toY, int i) {
        const std::string n = std::to_string(i);
        const float midY = (fromY + toY) / 2;
        UI::Image(panel, "LineL" + n, {}, Placement::Center({6, midY - fromY}, {leftX, (fromY + midY) / 2}),
                  line);
        UI::Image(panel, "LineR" + n, {}, Placement::Center({6, midY - fromY}, {rightX, (fromY + midY) / 2}),
                  line);
        // The extra 6 is the width of an upright, half at each end, so the bar closes the corners:
        // a pair 135 apart gets a bar of 141.
        UI::Image(panel, "LineH" + n, {},
                  Placement::Center({rightX - leftX + 6, 6}, {(leftX + rightX) / 2, midY}), line);
        UI::Image(panel, "LineU" + n, {},
                  Placement::Center({6, toY - midY}, {(leftX + rightX) / 2, (midY + toY) / 2}), line);
    };
    // Slots are 170 high, so entrants centred at -500 end at -415 and the next round at -200
    // begins at -285. For k = 0 the pair is at -472.5 and -337.5, whose middle, -405, is the x of
    // the first semi-finalist. Change a slot's size or place and these numbers must follow.
    for (int k = 0; k < 4; ++k) join(-472.5f + 2 * k * 135, -472.5f + (2 * k + 1) * 135, -415, -285, k);
    // The same sum one round up: from -200 + 85 = -115 to 100 - 85 = 15. The pair at -405 and -135
    // meets at -270, the first finalist. Indices 4 and 5 follow the four joins above.
    for (int k = 0; k < 2; ++k) join(-405 + 2 * k * 270.0f, -405 + (2 * k + 1) * 270.0f, -115, 15, 4 + k);
    // The finalists' top edge is 100 + 85 = 185, and the cup, 220 high and centred at 380, begins
    // at 270.
    join(-270, 270, 185, 270, 6);
    // The bracket from the bottom up: eight entrants, four semi-finalists, two finalists.
    for (int i = 0; i < 8; ++i)
        c->level1Player[static_cast<size_t>(i)] = Slot(
            panel, "Level1_" + std::to_string(i), Placement::Center({120, 170}, {-472.5f + i * 135, -500}));
    for (int i = 0; i < 4; ++i)
        c->level2Player[static_cast<size_t>(i)] = Slot(
            panel, "Level2_" + std::to_string(i), Placement::Center({120, 170}, {-405 + i * 270.0f, -200}));
    for (int i = 0; i < 2; ++i)
        c->level3Player[static_cast<size_t>(i)] = Slot(
            panel, "Level3_" + std::to_string(i), Placement::Center({120, 170}, {-270 + i * 540.0f, 100}));
    UI::Image(panel, "Cup", Art("UI/Glyph/Trophy"), Placement::Center({220, 220}, {0, 380}), kTitle);

    Image* search =
        UI::Image(panel, "SearchPlayer", Art("UI/PanelDark"), Placement::Center({860, 180}, {0, -740}));
    c->searchPlayer = search->gameObject;
    // The text starts empty and is kept as a separate handle, so the message can change without
    // searching the strip.
    c->searchMaching = UI::Label(search->transform, "Text", "", 52, Placement::Fill());
    Hidden(search->gameObject);

    Image* info = UI::Image(panel, "BattleInfo", {}, Placement::Fill(), {0.02f, 0.04f, 0.12f, 0.8f});
    auto* announce = info->gameObject->AddComponent<ChamoionshipsInfo>();
    announce->icon1 = ScreenKit::PlayerBox(info->transform, "Icon1", Placement::Center({420, 520}, {-230, 0}),
                                           {0.45f, 0.7f, 1, 1});
    announce->icon2 = ScreenKit::PlayerBox(info->transform, "Icon2", Placement::Center({420, 520}, {230, 0}),
                                           {1, 0.5f, 0.45f, 1});
    // Runs once both player boxes are assigned, and before the VS animation is attached.
    announce->CloseInfo();
    RectTransform* vsWord = UI::Panel(info->transform, "VS", Placement::Center({600, 400}, {0, 420}));
    if (GameObject* anim = Prefabs::Instantiate("VSArmature", vsWord->transform)) announce->vsAnim = anim;
    c->battleInfo = info->gameObject;
    c->info = announce;

    Image* result =
        UI::Image(panel, "ChampionshipResult", {}, Placement::Fill(), {0.02f, 0.04f, 0.12f, 0.85f});
    Image* gold = UI::Image(result->transform, "Gold", Art("UI/Glyph/Trophy"),
                            Placement::Center({460, 460}, {0, 200}), ScreenKit::kAccent);
    UI::Label(gold->transform, "Text", "Champion!", 90, Placement::At({0.5f, 0}, {0, -120}, {900, 120}),
              TextAnchor::MiddleCenter, kTitle)
        ->SetBold(true);
    // Starts at zero size, so showing the result panel alone does not show the cup; its scale has
    // to be raised as well.
    gold->transform->SetLocalScale(Vector3::zero());
    c->gold = gold->transform;
    Hidden(UI::Image(result->transform, "CoinsParticleCenter", Art("UI/Shine"),
                     Placement::Center({700, 700}, {0, 200}), {1, 0.85f, 0.4f, 0.6f})
               ->gameObject);
    Hidden(ScreenKit::ArtButton(result->transform, "Back", "UI/Button/Green", "Back",
                                Placement::Center({520, 150}, {0, -500}))
               ->gameObject);
    // The shine and the Back button inside are hidden on their own too, so activating the panel
    // does not bring them up with it.
    c->championshipResult = Hidden(result->gameObject);
    RoundButton(panel, "ExitChampionship", "Close", Placement::At({1, 1}, {-80, -80}, {120, 120}));
    // The lambda keeps bare pointers to the component, the lobby and the result panel, all of
    // which must outlive the buttons. Other names are ignored.
    ScreenKit::DispatchByName(panel, [c, lobby, result](const std::string& name) {
        if (name == "ExitChampionship") {
            c->StopMatching();
        } else if (name == "Back") {
            // Leaving goes from the inside out: the cup is reset, the result is hidden, and then
            // the lobby comes back. Skipping the first two would leave the old result in place for
            // the next visit. The cup is found by the name Gold, given where it was created.
            c->GoldBgReset(result->transform->Find("Gold")->gameObject());
            result->gameObject->SetActive(false);
            lobby->BackLobby(lobby->championships);
        }
    });
    return c;
}
// A row of the result dialog: its icon, label and "Value".
GameObject* RewardRow(Transform* dialog, const std::string& name, const std::string& icon,
                      const std::string& label, float y) {
    Image* row = UI::Image(dialog, name, Art("UI/Slot"), Placement::At({0.5f, 1}, {0, y}, {760, 120}));
    UI::Image(row->transform, "Icon", Art(icon), Placement::At({0, 0.5f}, {20, 0}, {90, 90}));
    UI::Label(row->transform, "Label", label, 40, Placement::At({0, 0.5f}, {130, 0}, {380, 80}),
              TextAnchor::MiddleLeft, ScreenKit::kInk);
    UI::Label(row->transform, "Value", "+0", 54, Placement::At({1, 0.5f}, {-20, 0}, {240, 90}),
              TextAnchor::MiddleRight, {0.1f, 0.55f, 0.15f, 1})
        ->SetBold(true);
    return row->gameObject;
}

// Turns the bare frame into the battle result dialog. The rows are stored whole, and each carries
// its figure in a child called Value.
void FillResult(GameObject* frame) {
    Transform* d = frame->transform();
    // Only OK leaves it, and pays.
    if (Transform* close = d->Find("Close")) close->gameObject()->SetActive(false);
    auto* dialog = frame->AddComponent<BattleResultDialog>();
    // Rows are 120 high and 140 apart, which leaves gaps of 20: the tops run -170, -310, -450,
    // -590 and -730. A further row would go at -870 and has to clear the OK button at the bottom.
    dialog->coins = RewardRow(d, "Coins", "Icon/Coin", "Prize", -170);
    dialog->coinsBuff = RewardRow(d, "CoinsBuff", "Icon/Coin", "Ball bonus", -310);
    dialog->coinsLose = RewardRow(d, "CoinsLose", "Icon/Coin", "Lane consolation", -450);
    dialog->exp = RewardRow(d, "Exp", "Icon/Exp", "Experience", -590);
    dialog->expBuff = RewardRow(d, "ExpBuff", "Icon/Exp", "Pin set bonus", -730);
    Button* ok =
        ScreenKit::ArtButton(d, "Ok", "UI/Button/Green", "OK", Placement::At({0.5f, 0}, {0, 90}, {480, 150}));
    // This is bound directly rather than by name, since the dialog is not under either screen's
    // dispatcher.
    ok->onClick.AddListener([dialog] { dialog->Ok(); });
}

// One dialog serves both searches, so it gets both screens. Either pointer can be null when the
// lobby lacks that panel.
void FillExitMatching(GameObject* frame, Competition* competition, Chamoionships* championships) {
    Transform* d = frame->transform();
    auto* dialog = frame->AddComponent<ExitMatchingDialog>();
    dialog->competition = competition;
    dialog->championships = championships;
    UI::Label(d, "Text", "Leave the search?\nThe entry fee is not given back.", 48,
              Placement::Center({760, 300}, {0, 150}), TextAnchor::MiddleCenter, ScreenKit::kInk);
    ScreenKit::ArtButton(d, "Leave", "UI/Button/Orange", "Leave", Placement::Center({480, 150}, {0, -120}))
        ->onClick.AddListener([dialog] { dialog->StopMatching(); });
    // Stay just closes the dialog; the search is left alone.
    ScreenKit::ArtButton(d, "Stay", "UI/Button/Green", "Stay", Placement::Center({480, 150}, {0, -310}))
        ->onClick.AddListener([dialog] { dialog->Close(); });
}

void FillChampionshipEntry(GameObject* frame, Lobby* lobby) {
    Transform* d = frame->transform();
    auto* dialog = frame->AddComponent<ChampionshipsDialog>();
    dialog->lobby = lobby->lobby;
    dialog->championships = lobby->championships;
    UI::Image(d, "Trophy", Art("UI/Glyph/Trophy"), Placement::Center({300, 300}, {0, 230}),
              ScreenKit::kAccent);
    // The prize is written out in this sentence, whereas the fee below is taken from kFee. A
    // change of prize therefore needs an edit here.
    UI::Label(d, "Text", "Eight players, three rounds.\nWin them all for 30000 coins!", 46,
              Placement::Center({780, 200}, {0, -20}), TextAnchor::MiddleCenter, ScreenKit::kInk);
    RectTransform* fee = UI::Panel(d, "Fee", Placement::Center({600, 100}, {0, -170}));
    UI::Image(fee->transform, "Icon", Art("Icon/Coin"), Placement::At({0, 0.5f}, {60, 0}, {80, 80}));
    // Uses the dialog's own constant, so the price shown follows a change to kFee.
    UI::Label(fee->transform, "Value", std::to_string(ChampionshipsDialog::kFee), 60,
              Placement::At({1, 0.5f}, {-60, 0}, {380, 90}), TextAnchor::MiddleLeft, ScreenKit::kAccent)
        ->SetBold(true);
    ScreenKit::ArtButton(d, "Join", "UI/Button/Orange", "Join", Placement::At({0.5f, 0}, {0, 90}, {480, 150}))
        ->onClick.AddListener([dialog] { dialog->JoinGame(); });
}
}  // namespace

// Call it when the lobby's fields and the Dialogs layer are already in place, since both are read
// here and not looked at again. It is meant to run once per lobby: nothing checks for screens
// built earlier, so a second call would add a second set.
void VersusScreens::Build(Lobby* lobby) {
    Prefabs::Register(kCoin, BuildCoin);
    // A missing panel gives a null screen instead of a failure, and the steps below allow for it.
    Competition* competition = lobby->personal ? BuildCompetition(lobby) : nullptr;
    Chamoionships* championships = lobby->championships ? BuildChampionship(lobby) : nullptr;
    GameObject* layer = GameObject::Find("Dialogs");
    auto* dialogs = layer ? layer->GetComponent<DialogBase>() : nullptr;
    // Without the dialog layer the screens built above remain, but no dialog is filled and the
    // trial is not connected.
    if (!dialogs) return;
    if (dialogs->result) FillResult(dialogs->result);
    if (dialogs->exitMatching) FillExitMatching(dialogs->exitMatching, competition, championships);
    if (dialogs->chmpionship) FillChampionshipEntry(dialogs->chmpionship, lobby);
    // The trial dialog belongs to the lobby and is only linked here, which needs the Competition
    // to exist.
    if (competition && dialogs->trial) {
        competition->trialDialog = dialogs->trial;
        if (auto* trial = dialogs->trial->GetComponent<TrialDialog>()) {
            trial->competitionPanel = lobby->personal;
            // Hands the trial dialog a callback in place of the component, so it can start the
            // trial search without knowing Competition. The captured pointer must stay valid for
            // as long as the dialog can call it.
            trial->trialMaching = [competition] { competition->TrialMaching(); };
        }
    }
}
