/*
 * Builds the lobby's pop-ups up front in a hidden state and hands them to the objects that hold
 * them. Frame makes the common panel with its close button; the builders add the content, attach
 * the dialog's component and fill in its fields. Build puts the dialogs in one layer with a dark
 * tap blocker, owned by DialogBase, then places the money tip, reward box and message on the
 * canvas itself and stores them in GameMessage. A framed dialog rests both inactive and at zero
 * scale, so showing it takes activating and scaling up.
 */
#include "content/LobbyDialogs.h"

#include "content/LobbyRewards.h"
#include "content/ScreenKit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/DialogBase.h"
#include "lobby/GameMessage.h"
#include "lobby/LevelUpDialog.h"
#include "lobby/SettingDialog.h"

namespace {
using ScreenKit::Art;
using ScreenKit::kInk;

GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

// Calls `fn` when the button at `path` below `root` is clicked.
void OnClick(Transform* root, const std::string& path, std::function<void()> fn) {
    // A path that leads to no button is skipped without a message, so renaming a child silently
    // drops its handler.
    if (auto* b = UI::Get<Button>(root, path)) b->onClick.AddListener(std::move(fn));
}

// Closing goes through the CloseDialog event with the dialog as its argument; the click handler
// hides nothing by itself.
void CloseOnClick(Transform* dialog) {
    GameObject* self = dialog->gameObject();
    OnClick(dialog, "Close",
            [self] { EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, self); });
}

GameObject* BuildLevelUp(Transform* layer) {
    // The empty title makes Frame leave out its header, as this dialog has a ribbon of its own.
    // The ribbon starts at zero scale, while the star, the coin icon and the button start
    // inactive; the component holds all four and can reveal them one by one.
    Transform* d = LobbyDialogs::Frame(layer, "levelUp", "", {860, 900});
    d->Find("Close")->gameObject()->SetActive(false);  // only OK leaves it
    auto* dialog = d->gameObject()->AddComponent<LevelUpDialog>();
    Image* title = UI::Image(d, "Title", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, 60}, {760, 170}));
    UI::Label(title->transform, "Text", "Level Up!", 76, Placement::Fill(), TextAnchor::MiddleCenter);
    title->transform->SetLocalScale({0, 0, 0});
    dialog->title = title->gameObject;
    Image* star = UI::Image(d, "Star", Art("UI/Glow"), Placement::Center({460, 460}, {0, 110}));
    UI::Image(star->transform, "Icon", Art("UI/Glyph/Trophy"), Placement::Center({220, 220}));
    dialog->star = Hidden(star->gameObject);
    Image* icon = UI::Image(d, "Icon", Art("Icon/Coin"), Placement::Center({120, 120}, {-120, -190}));
    UI::Label(icon->transform, "Text", "", 64, Placement::At({1, 0.5f}, {290, 0}, {300, 100}),
              TextAnchor::MiddleLeft, kInk);
    dialog->icon = Hidden(icon->gameObject);
    Button* ok = ScreenKit::ArtButton(d, "OK", "UI/Button/Green", "OK",
                                      Placement::At({0.5f, 0}, {0, 60}, {420, 150}), 60);
    dialog->okBtn = Hidden(ok->gameObject);
    ok->onClick.AddListener([dialog] { dialog->OK(); });
    return d->gameObject();
}

// One switch of the settings: a caption, a background and a knob that slides between 190 and 270.
void Switch(Transform* d, const std::string& name, const char* glyph, float y, Image*& bg,
            RectTransform*& knob) {
    // The name is both the caption and the row's object name, and BuildSetting finds the button by
    // the path name/Switch/Bg. The results bg and knob are written straight into the caller's
    // fields.
    RectTransform* row = UI::Panel(d, name, Placement::Center({700, 150}, {0, y}));
    UI::Image(row->transform, "Glyph", Art(glyph), Placement::At({0, 0.5f}, {10, 0}, {100, 100}), kInk);
    UI::Label(row->transform, "Label", name, 54, Placement::At({0, 0.5f}, {130, 0}, {260, 100}),
              TextAnchor::MiddleLeft, kInk);
    RectTransform* track = UI::Panel(row->transform, "Switch", Placement::At({1, 0.5f}, {}, {172, 92}));
    Button* b = UI::Button(track->transform, "Bg", Art("UI/Toggle/On"), "", Placement::Fill());
    bg = b->GetComponent<Image>();
    // The knob's anchored place runs from 190 (off) to 270 (on): counted from a point left of the
    // track so that those land on the track's two ends.
    RectTransform* knobParent = UI::Panel(
        track->transform, "Knobs", Placement::At({0, 0.5f}, {46 - SettingDialog::kKnobOffX, 0}, {1, 1}));
    // The parent sits at 46 - 190 = -144 from the track's left end, so x 190 puts the knob's
    // centre at 46 and x 270 puts it at 126. With a knob 92 wide on a track of 172, those
    // positions touch the two ends.
    Image* k = UI::Image(knobParent->transform, "Block", Art("UI/Toggle/Knob"),
                         Placement::Center({92, 92}, {SettingDialog::kKnobOnX, 0}));
    // The knob lies over the button, so it must let taps through for the switch to react there.
    k->raycastTarget = false;
    knob = k->rectTransform();
    knob->SetAnchorMin({0, 0.5f});
    knob->SetAnchorMax({0, 0.5f});
}

GameObject* BuildSetting(Transform* layer) {
    Transform* d = LobbyDialogs::Frame(layer, "Setting", "Settings", {860, 700});
    auto* dialog = d->gameObject()->AddComponent<SettingDialog>();
    dialog->on = Art("UI/Toggle/On");
    dialog->off = Art("UI/Toggle/Off");
    Switch(d, "Music", "UI/Glyph/Music", 70, dialog->musicBg, dialog->musicBlock);
    Switch(d, "Sound", "UI/Glyph/Sound", -130, dialog->soundBg, dialog->soundBlock);
    // The paths repeat the names given to Switch above, and the rows must exist before this
    // lookup.
    OnClick(d, "Music/Switch/Bg", [dialog] { dialog->TurnOnOrOffMusic(); });
    OnClick(d, "Sound/Switch/Bg", [dialog] { dialog->TurnOnOrOffSound(); });
    OnClick(d, "Close", [dialog] { dialog->CloseDialog(); });
    return d->gameObject();
}

// A fading group that does not catch the pointer, resting hidden at (0, restY).
Image* FloatingBox(Transform* canvas, const std::string& name, float restY, Vector2 size) {
    Image* box = UI::Image(canvas, name, Art("UI/PanelDark"), Placement::At({0.5f, 1}, {0, restY}, size));
    box->raycastTarget = false;
    auto* group = box->gameObject->AddComponent<CanvasGroup>();
    // Alpha 0 and the inactive object both hide the box, so whoever shows it has to undo both.
    group->SetAlpha(0);
    group->blocksRaycasts = false;
    box->gameObject->SetActive(false);
    return box;
}

// The money tip: one line each for coins, gems and experience, the box as tall as the lines shown.
GameObject* BuildMoneyTip(Transform* canvas) {
    Image* tip = FloatingBox(canvas, "MoneyTips", GameMessage::kRestY, {420, 100});
    auto* column = tip->gameObject->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({20, 20, 14, 14});
    column->SetSpacing(6);
    // The fitter replaces the height of 100 given above. Rows of 70 with 6 between them and 14
    // above and below come to 98 for one line and 210 + 12 + 28 = 250 for all three.
    tip->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    const char* rows[] = {"Coin", "Jewel", "Exp"};
    const char* icons[] = {"Icon/Coin", "Icon/Gem", "Icon/Exp"};
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = UI::Panel(tip->transform, rows[i], Placement::At({0.5f, 1}, {}, {380, 70}));
        UI::Image(row->transform, "Icon", Art(icons[i]), Placement::At({0, 0.5f}, {10, 0}, {60, 60}));
        UI::Label(row->transform, "Text", "", 48, Placement::At({1, 0.5f}, {0, 0}, {300, 70}),
                  TextAnchor::MiddleRight, ScreenKit::kAccent);
    }
    return tip->gameObject;
}

GameObject* BuildMessage(Transform* canvas) {
    Image* box = FloatingBox(canvas, "Message", GameMessage::kMessageRestY, {820, 130});
    UI::Label(box->transform, "Content", "", 48, Placement::Fill(16), TextAnchor::MiddleCenter);
    return box->gameObject;
}

// The reward pop-up: a burst behind a box showing coins, gems or an item, closed by its button.
GameObject* BuildReward(Transform* canvas) {
    Image* shade = UI::Image(canvas, "Reward", {}, Placement::Fill(), {0, 0, 0, 0.6f});
    Transform* r = shade->transform;
    GameObject* boom = GameObject::Create("Boom", r);
    boom->AddComponent<RectTransform>();
    // The effect is optional: if no burst is created, the pop-up is built without one. Its
    // particle systems are stopped here so that they are not left running from the build.
    if (GameObject* burst = Prefabs::Instantiate("Ball2DEffect/Sparkle", boom->transform()))
        for (ParticleSystem* ps : burst->GetComponentsInChildren<ParticleSystem>()) ps->Stop(true);
    // Dark, so the burst's white sparkles show on it.
    Image* bg = UI::Image(r, "Bg", Art("UI/PanelDark"), Placement::Center({760, 640}));
    Image* title =
        UI::Image(bg->transform, "Title", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, 50}, {640, 140}));
    UI::Label(title->transform, "Text", "Reward", 64, Placement::Fill());
    auto money = [&](const char* name, const char* icon, float y) {
        RectTransform* row = UI::Panel(bg->transform, name, Placement::Center({560, 130}, {0, y}));
        UI::Image(row->transform, "Icon", Art(icon), Placement::At({0, 0.5f}, {40, 0}, {120, 120}));
        UI::Label(row->transform, "Text", "", 70, Placement::At({1, 0.5f}, {-40, 0}, {340, 110}),
                  TextAnchor::MiddleRight, ScreenKit::kAccent);
    };
    money("RewardCoins", "Icon/Coin", 60);
    money("RewardGems", "Icon/Gem", -80);
    // The item view spans y -170 to 210 and the coin and gem rows -145 to 125. They overlap, so
    // the code that opens the pop-up has to show either the money rows or the item, not both.
    RectTransform* model = UI::Panel(bg->transform, "RewardModel", Placement::Center({560, 380}, {0, 20}));
    UI::Image(model->transform, "Icon", Art("Icon/Ball/1"), Placement::Center({200, 200}, {0, 60}));
    UI::Label(model->transform, "Text", "", 54, Placement::At({0.5f, 0}, {0, 10}, {540, 80}),
              TextAnchor::MiddleCenter, ScreenKit::kAccent);
    Button* ok = ScreenKit::ArtButton(bg->transform, "Close", "UI/Button/Green", "OK",
                                      Placement::At({0.5f, 0}, {0, -60}, {360, 130}), 56);
    GameObject* self = shade->gameObject;
    // Unlike the framed dialogs, this box switches itself off directly and raises no CloseDialog
    // event, as it is not part of the dialog layer.
    ok->onClick.AddListener([self] { self->SetActive(false); });
    return Hidden(self);
}
}  // namespace

// The close button gets no handler here, so each caller must attach one or hide the button. An
// empty title leaves out the Header child; otherwise the ribbon takes 0.8 of the width, for
// instance 688 of 860.
Transform* LobbyDialogs::Frame(Transform* layer, const std::string& name, const std::string& title,
                               Vector2 size) {
    Image* panel = UI::Image(layer, name, Art("UI/Panel"), Placement::Center(size));
    Transform* d = panel->transform;
    if (!title.empty()) {
        Image* ribbon =
            UI::Image(d, "Header", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, 50}, {size.x * 0.8f, 130}));
        UI::Label(ribbon->transform, "Text", title, 60, Placement::Fill());
    }
    Button* close = ScreenKit::ArtButton(d, "Close", "UI/RoundButton/Red", "",
                                         Placement::At({1, 1}, {30, 30}, {110, 110}));
    UI::Image(close->transform, "Glyph", Art("UI/Glyph/Close"), Placement::Fill(24))->raycastTarget = false;
    d->SetLocalScale({0, 0, 0});
    Hidden(d->gameObject());
    return d;
}

DialogBase* LobbyDialogs::Build(Transform* canvas, GameMessage* message, Lobby* lobby) {
    RectTransform* layer = UI::Panel(canvas, "Dialogs", Placement::Fill());
    auto* dialogs = layer->gameObject->AddComponent<DialogBase>();
    // Catches every tap that misses the dialog, so nothing below reacts while one is open.
    dialogs->blackBlock = Hidden(
        UI::Image(layer->transform, "blackBlock", {}, Placement::Fill(), {0, 0, 0, 0.62f})->gameObject);
    // The dialogs are added after the blocker so that they lie in front of it; made earlier, they
    // would be covered and get no taps.
    dialogs->levelUp = BuildLevelUp(layer->transform);
    dialogs->setting = BuildSetting(layer->transform);
    LobbyRewards::Build(layer->transform, dialogs, lobby);
    // The versus screens fill these three.
    for (auto [field, name, title] : {std::tuple{&dialogs->chmpionship, "ChampionshipsShow", "Championship"},
                                      std::tuple{&dialogs->result, "Result", "Result"},
                                      std::tuple{&dialogs->exitMatching, "ExitMatching", "Leave?"}}) {
        // The tuple carries the address of a DialogBase field, so each pass fills a different one.
        // The frame has just its title and a working close button at this point.
        Transform* d = Frame(layer->transform, name, title, {900, 1100});
        CloseOnClick(d);
        *field = d->gameObject();
    }
    // These three go on the canvas after the dialog layer, so they are drawn over an open dialog.
    message->moneyObject = BuildMoneyTip(canvas);
    message->rewardObject = BuildReward(canvas);
    message->messageObject = BuildMessage(canvas);
    return dialogs;
}
