/*
 * Builds the LAN room screen and binds it to one `Room` component. The list, the bottom buttons
 * and three hidden overlays are made first; then `Room` is added and given the objects it works
 * with, and a dispatch by button name calls its methods. The listed rooms are made apart from the
 * screen, through `BuildRow`, which is registered as the prefab "RoomItem" and binds its own join
 * button.
 */
#include "content/RoomScreen.h"

#include "content/ScreenKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lan/Room.h"
#include "lan/RoomItem.h"
#include "lobby/Lobby.h"

namespace {
using ScreenKit::Art;

constexpr float kRowHeight = 170.0f;
constexpr Color kDim{0.02f, 0.02f, 0.08f, 0.7f};
constexpr Color kSoft{0.7f, 0.8f, 1, 1};

// One listed room: its name, its address under it, and the join button.
GameObject* BuildRow(Transform* parent) {
    Image* row =
        UI::Image(parent, "RoomItem", Art("UI/PanelDark"), Placement::At({0, 1}, {}, {960, kRowHeight}));
    auto* item = row->gameObject->AddComponent<RoomItem>();
    item->roomName = UI::Label(row->transform, "RoomName", "", 54,
                               Placement::At({0, 1}, {40, -22}, {560, 70}), TextAnchor::MiddleLeft);
    item->roomAddress = UI::Label(row->transform, "RoomIp", "", 38,
                                  Placement::At({0, 0}, {40, 22}, {560, 56}), TextAnchor::MiddleLeft, kSoft);
    item->joinGame = ScreenKit::ArtButton(row->transform, "JoinGame", "UI/Button/Green", "Join",
                                          Placement::At({1, 0.5f}, {-30, 0}, {300, 120}), 50);
    // Bound inside the row and not in the screen's dispatch, since each row has a button of the
    // same name and the handler must know which `RoomItem` was tapped.
    item->joinGame->onClick.AddListener([item] { item->JoinGameBtn(); });
    return row->gameObject;
}

// A box over the screen, hidden until shown.
Image* Overlay(Transform* parent, const std::string& name, const std::string& title, Vector2 size) {
    // The dimming cover is returned, not the box, so showing or hiding the result acts on the
    // whole overlay. Callers reach the box as its child "Box".
    Image* dim = ScreenKit::Block(parent, name, Placement::Fill(), kDim);
    Image* box = UI::Image(dim->transform, "Box", Art("UI/PanelDark"), Placement::Center(size));
    Image* ribbon =
        UI::Image(box->transform, "Ribbon", Art("UI/Ribbon"), Placement::At({0.5f, 1}, {0, 70}, {860, 190}));
    ribbon->raycastTarget = false;
    UI::Label(ribbon->transform, "Title", title, 68, Placement::Center({700, 110}, {0, 8}))->SetBold(true);
    dim->gameObject->SetActive(false);
    return dim;
}
}  // namespace

Room* BuildRoomScreen(Transform* panel, Lobby* lobby) {
    Prefabs::Register("RoomItem", BuildRow);
    RectTransform* screen = UI::Panel(panel, "Room", Placement::Fill());
    UI::Label(screen->transform, "Title", "LAN Rooms", 84, Placement::At({0.5f, 1}, {0, -70}, {900, 120}))
        ->SetBold(true);
    UI::Label(screen->transform, "Hint", "Players on the same Wi-Fi network", 40,
              Placement::At({0.5f, 1}, {0, -180}, {900, 60}), TextAnchor::MiddleCenter, kSoft);
    ScrollRect* list =
        UI::ScrollView(screen->transform, "RoomList", Placement::At({0.5f, 1}, {0, -270}, {980, 1140}));
    // `Room` gets this transform as `roomList`. A row is 960 wide and starts 10 from the left,
    // which leaves 10 on the right of the 980 wide view.
    Transform* content = list->transform->Find("Viewport/Content");
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(16);
    // This is a copy, so the edits take effect when it is handed back through `SetPadding`; the
    // right and bottom values stay as they were.
    RectOffset padding = layout->padding();
    padding.left = 10;
    padding.top = 10;
    layout->SetPadding(padding);

    ScreenKit::ArtButton(screen->transform, "Refresh", "UI/Button/Blue", "Refresh",
                         Placement::At({0.5f, 0}, {-250, 260}, {440, 150}));
    ScreenKit::ArtButton(screen->transform, "CreateRoom", "UI/Button/Green", "Create room",
                         Placement::At({0.5f, 0}, {250, 260}, {440, 150}));
    ScreenKit::ArtButton(screen->transform, "Back", "UI/Button/Orange", "Back",
                         Placement::At({0.5f, 0}, {0, 80}, {440, 140}));

    Image* searching = Overlay(screen->transform, "WaitView", "Searching", {800, 420});
    UI::Label(searching->transform->FindChild("Box"), "Text", "Looking for rooms...", 52,
              Placement::Center({700, 120}, {0, -40}));

    Image* dialog = Overlay(screen->transform, "CreateRoomDialog", "New room", {860, 640});
    Transform* box = dialog->transform->FindChild("Box");
    InputField* name =
        UI::InputField(box, "RoomName", Placement::Center({700, 130}, {0, 80}), "Room name", 56);
    name->characterLimit = 24;
    ScreenKit::ArtButton(box, "SubmitRoomInfo", "UI/Button/Green", "Create",
                         Placement::Center({330, 140}, {-180, -150}));
    ScreenKit::ArtButton(box, "BtnClose", "UI/Button/Orange", "Cancel",
                         Placement::Center({330, 140}, {180, -150}));

    Image* wait = Overlay(screen->transform, "WaitPlayer", "Room", {860, 640});
    Transform* waitBox = wait->transform->FindChild("Box");
    // Placed directly under the cover and not in the box, so its path from `waitPlayer` is just
    // "Tips". Cover and box share a centre, so y = 60 still means 60 above the middle of the box.
    UI::Label(wait->transform, "Tips", "", 48, Placement::Center({760, 260}, {0, 60}));
    ScreenKit::ArtButton(waitBox, "ExitRoom", "UI/Button/Orange", "Leave",
                         Placement::Center({400, 140}, {0, -200}));

    auto* room = screen->gameObject->AddComponent<Room>();
    room->waitView = searching->gameObject;
    room->createRoomDialog = dialog->gameObject;
    room->waitPlayer = wait->gameObject;
    room->roomName = name;
    room->roomList = content;
    // Without a lobby `onBack` stays unset. `lan_room` is read when Back is used, not now, so the
    // lobby must outlive the screen.
    if (lobby) room->onBack = [lobby] { lobby->BackLobby(lobby->lan_room); };
    // The names have to match those given to the buttons above, including the ones inside the
    // hidden overlays; a name with no branch does nothing.
    ScreenKit::DispatchByName(screen->transform, [room](const std::string& button) {
        if (button == "Refresh")
            room->Refresh();
        else if (button == "CreateRoom")
            room->CreateRoom();
        else if (button == "SubmitRoomInfo")
            room->SubmitRoomInfo();
        else if (button == "BtnClose")
            room->BtnClose();
        else if (button == "ExitRoom")
            room->ExitRoom();
        else if (button == "Back")
            room->Back();
    });
    return room;
}
