/*
 * Builds the four reward dialogs in code and stores the root object of each in its `DialogBase`
 * field. A builder takes a titled frame from `LobbyDialogs::Frame`, adds the dialog's component to
 * that same object, makes the child objects and binds the buttons to the component's methods. The
 * frames arrive hidden and nothing here opens them. Child names matter, since objects are looked
 * up by them, as `CloseButton` does with "Close".
 */
#include "content/LobbyRewards.h"

#include <string>

#include "content/LobbyDialogs.h"
#include "content/ScreenKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/BattlePassDialog.h"
#include "lobby/BattlePassPreview.h"
#include "lobby/CheckInDialog.h"
#include "lobby/CheckInItem.h"
#include "lobby/DialogBase.h"
#include "lobby/TrialDialog.h"
#include "save/ProductConfig.h"

namespace {
using ScreenKit::Art;
using ScreenKit::kInk;

// A null button is skipped, so a lookup that found no `Button` component leaves nothing bound. The
// handlers passed in this file hold the dialog as a raw pointer; the button is a descendant of the
// object that carries that component.
void OnClick(Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// `dialog` must come from `LobbyDialogs::Frame`, which supplies the "Close" child: the result of
// `Find` is used without a null check.
Button* CloseButton(Transform* dialog) {
    return dialog->Find("Close")->gameObject()->GetComponent<Button>();
}

GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

// The picture and caption of a check-in day's reward.
std::pair<std::string, std::string> DayLook(const ProductConfig::LoginProperty& day) {
    // Currencies are decided by `rewardType` before `reward` is looked at, and get no caption. A
    // ball or pin comes from one fixed index, the same for each such day, checked against the
    // loaded table first; cast to `size_t`, a negative index would turn huge and fail the check
    // too. A day that matches nothing, or whose table is too short, ends at the gift picture.
    if (day.rewardType == UnlockType::COINS) return {"Icon/Coin", ""};
    if (day.rewardType == UnlockType::GEMS) return {"Icon/Gem", ""};
    if (day.reward == RewardType::BALL &&
        static_cast<size_t>(CheckInDialog::kCheckInBall) < ProductConfig::balls.size()) {
        const auto& ball = ProductConfig::balls[CheckInDialog::kCheckInBall];
        return {ball.ballIcon, ball.ballName};
    }
    if (day.reward == RewardType::PIN &&
        static_cast<size_t>(CheckInDialog::kCheckInPin) < ProductConfig::pins.size()) {
        const auto& pin = ProductConfig::pins[CheckInDialog::kCheckInPin];
        return {pin.pinIcon, pin.pinName};
    }
    return {"UI/Glyph/Gift", ""};
}

GameObject* BuildCheckIn(Transform* layer, DialogBase* dialogs) {
    Transform* d = LobbyDialogs::Frame(layer, "CheckInShow", "Daily Check-in", {980, 1380});
    auto* dialog = d->gameObject()->AddComponent<CheckInDialog>();
    dialog->dialogs = dialogs;
    // `DayLook` and the loop read the static tables of `ProductConfig`, so this comes before the
    // first tile.
    ProductConfig::LoadCatalogue();
    for (int i = 0; i < 7; ++i) {
        const bool last = i == 6;
        const Vector2 size = last ? Vector2{880, 250} : Vector2{280, 300};
        // Six tiles in rows of three, then a wide one below. Day 5 has i = 4, so column 1 and row
        // 1: x = -300 + 300 = 0, y = -120 - 320 = -440. Day 7 sits at y = -760, where row 2 would
        // start, and its width of 880 equals three tiles of 280 plus two gaps of 20.
        const Vector2 at =
            last ? Vector2{0, -760} : Vector2{-300.0f + 300.0f * (i % 3), -120.0f - 320.0f * (i / 3)};
        Image* tile =
            UI::Image(d, "Day" + std::to_string(i + 1), Art("UI/Slot"), Placement::At({0.5f, 1}, at, size));
        tile->rectTransform()->SetPivot({0.5f, 1});
        auto* item = tile->gameObject->AddComponent<CheckInItem>();
        item->index = i;
        UI::Label(tile->transform, "Title", "Day " + std::to_string(i + 1), 40,
                  Placement::At({0.5f, 1}, {0, -14}, {260, 56}), TextAnchor::MiddleCenter);
        // A day beyond the end of `logins` keeps the coin picture and an empty caption.
        std::pair<std::string, std::string> look{"Icon/Coin", ""};
        if (static_cast<size_t>(i) < ProductConfig::logins.size())
            look = DayLook(ProductConfig::logins[static_cast<size_t>(i)]);
        UI::Image(tile->transform, "Icon", Art(look.first), Placement::Center({130, 130}, {0, 10}))
            ->SetPreserveAspect(true);
        item->rewardNum =
            UI::Label(tile->transform, "Desc", look.second, 40, Placement::At({0.5f, 0}, {0, 14}, {270, 56}),
                      TextAnchor::MiddleCenter, ScreenKit::kAccent);
        // Today's tile: a warm wash inside a golden outline.
        Image* choose = UI::Image(tile->transform, "Choose", {}, Placement::Fill(), {1, 0.8f, 0.2f, 0.18f});
        choose->raycastTarget = false;
        // Each strip stretches along one side of the tile and is 8 thick on the other axis. The
        // first runs from anchor {0, 1} to {1, 1}, the top side, and its pivot on that side keeps
        // the 8 units inside the tile.
        const Placement edges[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 8}},
                                   {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 8}},
                                   {{0, 0}, {0, 1}, {0, 0.5f}, {}, {8, 0}},
                                   {{1, 0}, {1, 1}, {1, 0.5f}, {}, {8, 0}}};
        for (int e = 0; e < 4; ++e)
            UI::Image(choose->transform, "Edge" + std::to_string(e), {}, edges[e], ScreenKit::kAccent)
                ->raycastTarget = false;
        item->choose = Hidden(choose->gameObject);
        Image* block =
            UI::Image(tile->transform, "Blcok", {}, Placement::Fill(), {0.05f, 0.08f, 0.2f, 0.55f});
        UI::Image(block->transform, "Check", Art("UI/Glyph/Check"), Placement::Center({120, 120}));
        item->block = Hidden(block->gameObject);
    }
    dialog->checkIn = ScreenKit::ArtButton(d, "checkIn", "UI/Button/Green", "Check in",
                                           Placement::At({0.5f, 0}, {0, 50}, {480, 150}), 60);
    OnClick(dialog->checkIn, [dialog] { dialog->CheckIn(); });
    OnClick(CloseButton(d), [dialog] { dialog->CloseDialog(); });
    return d->gameObject();
}

// A slot of the trial offer: the item's picture with the marker of an item already on trial.
GameObject* TrialSlot(Transform* d, const std::string& name, const std::string& caption, float x) {
    Image* frame = UI::Image(d, name, Art("UI/Slot"), Placement::Center({260, 300}, {x, 120}));
    Image* picture = UI::Image(frame->transform, "Icon", {}, Placement::Center({180, 180}, {0, 30}));
    picture->SetPreserveAspect(true);
    UI::Label(frame->transform, "Caption", caption, 40, Placement::At({0.5f, 0}, {0, 12}, {240, 56}),
              TextAnchor::MiddleCenter);
    // Parented to the picture, so the corner offset follows the picture and not the frame. This
    // marker, not the slot, is what the caller gets.
    Image* choose = UI::Image(picture->transform, "Choose", Art("UI/Glyph/Check"),
                              Placement::At({1, 0}, {20, -20}, {70, 70}));
    return Hidden(choose->gameObject);
}

GameObject* BuildTrial(Transform* layer, Lobby* lobby) {
    Transform* d = LobbyDialogs::Frame(layer, "Trial", "Free Trial", {960, 1000});
    auto* dialog = d->gameObject()->AddComponent<TrialDialog>();
    dialog->lobby = lobby;
    // The slots are 260 wide and 300 apart, which leaves 40 between them.
    dialog->ballChoose = TrialSlot(d, "Ball", "Ball", -300);
    dialog->pinChoose = TrialSlot(d, "Pin", "Pins", 0);
    dialog->laneChoose = TrialSlot(d, "Lane", "Lane", 300);
    UI::Label(d, "Desc", "Watch one video to play your next game with all three.", 44,
              Placement::Center({860, 140}, {0, -140}), TextAnchor::MiddleCenter, kInk);
    Button* video = ScreenKit::ArtButton(d, "Video", "UI/Button/Orange", "Watch & try",
                                         Placement::At({0.5f, 0}, {-200, 60}, {380, 140}), 50);
    Button* skip = ScreenKit::ArtButton(d, "Skip", "UI/Button/Gray", "Just play",
                                        Placement::At({0.5f, 0}, {200, 60}, {380, 140}), 50);
    OnClick(video, [dialog] { dialog->OnKeyTrial(); });
    OnClick(skip, [dialog] { dialog->CloseDialog(); });
    OnClick(CloseButton(d), [dialog] { dialog->CloseDialog(); });
    return d->gameObject();
}

GameObject* BuildPreview(Transform* layer) {
    Transform* d = LobbyDialogs::Frame(layer, "BattlePassPreview", "Battle Pass", {960, 1200});
    auto* dialog = d->gameObject()->AddComponent<BattlePassPreview>();
    UI::Image(d, "Glow", Art("UI/Glow"), Placement::Center({520, 520}, {0, 200}))->raycastTarget = false;
    UI::Image(d, "Trophy", Art("UI/Glyph/Trophy"), Placement::Center({260, 260}, {0, 200}));
    const char* icons[] = {"Icon/Ball/16", "Icon/Coin", "Icon/Gem", "Icon/Lane/2"};
    // Four pictures centred on the dialog: x runs -255, -85, 85, 255. For another count, the start
    // is minus half of 170 times the count less one.
    for (int i = 0; i < 4; ++i)
        UI::Image(d, std::string("Reward") + std::to_string(i + 1), Art(icons[i]),
                  Placement::Center({130, 130}, {-255.0f + 170.0f * i, -100}))
            ->SetPreserveAspect(true);
    UI::Label(d, "Desc",
              "A level for every stretch of play, 1000 levels of balls, pins, lanes, coins and gems.", 42,
              Placement::Center({860, 170}, {0, -280}), TextAnchor::MiddleCenter, kInk);
    Button* buy = ScreenKit::ArtButton(d, "Buy", "UI/Button/Green", "Activate $3.99",
                                       Placement::At({0.5f, 0}, {200, 60}, {400, 150}), 50);
    Button* look = ScreenKit::ArtButton(d, "Show", "UI/Button/Blue", "Look inside",
                                        Placement::At({0.5f, 0}, {-200, 60}, {400, 150}), 50);
    OnClick(buy, [dialog] { dialog->BuyBattlePass(); });
    OnClick(look, [dialog] { dialog->ShowBattlePass(); });
    OnClick(CloseButton(d), [dialog] { dialog->CloseDialog(); });
    return d->gameObject();
}

// One level of the pass: the reward's picture and text, the level on its ribbon, the claim button.
GameObject* PassEntry(Transform* parent) {
    Image* row = UI::Image(parent, "Item", Art("UI/Slot"), Placement::At({0.5f, 1}, {}, {880, 170}));
    // The column in `BuildPass` works from the preferred height, so the 170 of the picture's size
    // is stated again here; change both together.
    row->gameObject->AddComponent<LayoutElement>()->SetPreferredHeight(170);
    Transform* r = row->transform;
    UI::Image(r, "Icon", {}, Placement::At({0, 0.5f}, {40, 0}, {106, 106}))->SetPreserveAspect(true);
    // Two labels are named "Text", one directly under "Lv" and one under its ribbon "Bg". Only the
    // path tells them apart, so the nesting has to stay.
    RectTransform* lv = UI::Panel(r, "Lv", Placement::At({0, 0.5f}, {180, 0}, {420, 150}));
    Image* ribbon =
        UI::Image(lv->transform, "Bg", Art("UI/Ribbon"), Placement::At({0, 1}, {0, -8}, {170, 60}));
    UI::Label(ribbon->transform, "Text", "", 34, Placement::Fill());
    UI::Label(lv->transform, "Text", "", 42, Placement::At({0, 0}, {0, 14}, {420, 70}),
              TextAnchor::MiddleLeft, ScreenKit::kAccent);
    ScreenKit::ArtButton(r, "Get", "UI/Button/Green", "Get", Placement::At({1, 0.5f}, {-24, 0}, {230, 110}),
                         42);
    return row->gameObject;
}

GameObject* BuildPass(Transform* layer) {
    Transform* d = LobbyDialogs::Frame(layer, "BattlePass", "Battle Pass", {1000, 1720});
    auto* dialog = d->gameObject()->AddComponent<BattlePassDialog>();
    dialog->coinsIcon = Art("Icon/Coin");
    dialog->gemsIcon = Art("Icon/Gem");
    Image* badge = UI::Image(d, "LevelBadge", Art("UI/RoundButton/Purple"),
                             Placement::At({0, 1}, {40, -110}, {170, 170}));
    dialog->level = UI::Label(badge->transform, "Level", "01", 68, Placement::Fill());
    Image* bar = UI::Image(d, "ExpBar", Art("UI/Bar/Back"), Placement::At({0, 1}, {240, -150}, {700, 44}));
    dialog->expProgress = UI::Image(bar->transform, "Fill", Art("UI/Bar/Fill/Green"), Placement::Fill());
    dialog->expProgress->SetType(Image::Type::Filled);
    dialog->expProgress->SetFillMethod(Image::FillMethod::Horizontal);
    dialog->desc = UI::Label(d, "Desc", "", 38, Placement::At({0, 1}, {240, -210}, {720, 60}),
                             TextAnchor::MiddleLeft, kInk);
    dialog->desc->SetRichText(true);

    ScrollRect* list = UI::ScrollView(d, "List", Placement::At({0.5f, 0}, {0, 40}, {920, 1380}), true);
    list->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
    GameObject* content = list->content->gameObject;
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(12);
    column->SetPadding({20, 20, 10, 10});
    // The content has to grow with its rows, or the scroll view would have nothing to scroll. Rows
    // follow one another every 170 + 12 = 182 units.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* grid = content->AddComponent<DataGrid>();
    grid->useLoopItems = true;
    grid->autoSelectFirst = false;
    grid->useClickEvent = false;
    dialog->dataGrid = grid;
    // The template hangs under the dialog, outside `content`, so the column gives it no place in
    // the list. `copyItem` is the function that made it, so rows made through it have the
    // template's child names.
    dialog->item = Hidden(PassEntry(d));
    dialog->copyItem = PassEntry;
    OnClick(CloseButton(d), [dialog] { dialog->CloseDialog(); });
    return d->gameObject();
}
}  // namespace

// `dialogs` is written to at once and must not be null. The check-in dialog keeps that pointer and
// the trial dialog keeps `lobby`, so both have to outlive the dialogs.
void LobbyRewards::Build(Transform* layer, DialogBase* dialogs, Lobby* lobby) {
    dialogs->checkIn = BuildCheckIn(layer, dialogs);
    dialogs->trial = BuildTrial(layer, lobby);
    dialogs->battlePassPreview = BuildPreview(layer);
    dialogs->battlePass = BuildPass(layer);
}
