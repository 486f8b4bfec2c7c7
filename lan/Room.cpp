/*
 * Runs the LAN room screen as two paths that end in the same scene. A host submits a name, which
 * closes the client, starts the server and waits for a "Host" event; a guest refreshes, sees the
 * rooms heard so far listed three seconds later, joins a row and waits for a "Guest" event. Events
 * raised off the main thread only set flags, which Update turns into delayed scene loads. ExitRoom
 * and Back cancel those delays and close both server and client.
 */
#include "lan/Room.h"

#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkInterfaces.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lan/GameMgr.h"
#include "lan/LocalNetManager.h"
#include "lan/RoomItem.h"
#include "lan/RoomManager.h"

std::string Room::GetIP(ADDRESSFAM Addfam) {
    std::string result;
    // A loopback address is never the one other phones hear an announcement from.
    for (const auto& e : NetworkInterfaces::List())
        if (e.isIPv6 == (Addfam == ADDRESSFAM::IPv6) && !e.isLoopback) result = e.address;
    return result;
}

void Room::Awake() {
    curPcIp = GetIP(ADDRESSFAM::IPv4);
    Debug::Log("curPcIp==>" + curPcIp);
}

void Room::OnEnable() {
    // Set before the event is attached, so a "Guest" event handled on the main thread finds this
    // screen.
    current_ = this;
    roomInfo.clear();
    GameMgr::GetInstance().SetPlayType(PlayType::None);
    GameMgr::GetInstance().RefreshOwnProfile();
    LocalNetManager::GetInstance().StartClient();
    EventsManage::GetInstance()->AttachEvent(EventsKey::StartLocalGame, &Room::StartLocalGame);
}

void Room::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(EventsKey::StartLocalGame, &Room::StartLocalGame);
    // Cleared only if it still points here, since another Room may have been enabled in the
    // meantime.
    if (current_ == this) current_ = nullptr;
    // Leaves the countdown armed: a re-enabled screen counts three seconds and then hides the wait
    // view even without a Refresh.
    isFirshRefresh = true;
    reFreshTime = 0;
}

void Room::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

// Raised with "Host" on the socket thread, with "Guest" where the start message was applied.
void Room::StartLocalGame(const EventData& data) {
    const std::string role = EventsManage::Text(data);
    if (role == "Host") {
        // Only the flag is touched here, because GuestJoined changes the UI and schedules an
        // Invoke, which must wait for Update.
        isMatchSuccess = true;
    } else if (role == "Guest") {
        // The thread test comes first because current_ may be read on the main thread only. Off
        // that thread, or with no screen enabled, the flag keeps the start for the next Update.
        if (EventsManage::IsMainThread() && current_)
            current_->ClientWait();
        else
            guestStarted_ = true;
    }
}

void Room::Update() {
    // exchange reads and clears in one step, so each signal is handled once and one set at the
    // same moment is not lost.
    if (isMatchSuccess.exchange(false)) GuestJoined();
    if (guestStarted_.exchange(false)) ClientWait();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::F12)) Back();
    if (!isFirshRefresh) return;
    reFreshTime += Time::deltaTime;
    if (reFreshTime < kRefreshSeconds) return;
    ShowRows();
    if (waitView) waitView->SetActive(false);
    isFirshRefresh = false;
    reFreshTime = 0;
}

void Room::Refresh() {
    isFirshRefresh = true;
    reFreshTime = 0;
    if (waitView) waitView->SetActive(true);
    Search();
}

void Room::Search() {
    auto& net = LocalNetManager::GetInstance();
    // Create and ExitRoom close the client, so a refresh can find it stopped.
    if (!net.client.IsRun()) net.StartClient();
    // The loop has to run until nothing is returned, because that past-the-end read is what
    // empties RoomManager. With two rooms heard, indexes 0 and 1 return them and index 2 clears
    // the list.
    for (size_t i = 0;; ++i) {
        const auto room = RoomManager::GetInstance().GetRoomInfoAt(i);
        if (!room) break;
        bool known = false;
        // Only the address is compared, so a host that announces a new name keeps its first one
        // here until the screen is enabled again.
        for (const auto& [ip, name] : roomInfo) known = known || ip == room->Ip;
        if (!known) roomInfo.emplace_back(room->Ip, room->name);
    }
}

void Room::ShowRows() {
    if (!roomList) return;
    for (const auto& [ip, name] : roomInfo) {
        if (ip == curPcIp) continue;
        GameObject* row = Prefabs::Instantiate(roomItem, roomList);
        if (!row) return;
        if (auto* item = row->GetComponent<RoomItem>()) {
            item->room = this;
            item->SetRoomName({name, ip, false});
        }
    }
}

int Room::RowCount() const {
    int n = 0;
    if (!roomList) return 0;
    for (Transform* child : roomList->children())
        if (child->gameObject()->activeSelf() && child->gameObject()->GetComponent<RoomItem>()) ++n;
    return n;
}

void Room::CreateRoom() {
    if (createRoomDialog) createRoomDialog->SetActive(true);
}

void Room::CloseCreateRoomDialog() {
    if (createRoomDialog) createRoomDialog->SetActive(false);
}

void Room::BtnClose() {
    CloseCreateRoomDialog();
    GameMgr::GetInstance().SetPlayType(PlayType::None);
}

void Room::SubmitRoomInfo() {
    // A missing input field counts as an empty name; the dialog then stays open for another try.
    const std::string name = roomName ? roomName->text() : "";
    if (name.empty()) {
        EventsManage::GetInstance()->TriigerEvent(EventsKey::GameMessgae,
                                                  std::string("Please input room name."));
        return;
    }
    serverName = name;
    GlobalVariable::lanRoomName = name;
    Create();
}

void Room::Create() {
    GameMgr::GetInstance().SetPlayType(PlayType::Host);
    Debug::Log(std::string("GameMgr.instance.PlayType===> ") +
               PlayTypeName(GameMgr::GetInstance().PlayType()));
    auto& net = LocalNetManager::GetInstance();
    net.CloseClient();
    net.StartServer();
    CloseCreateRoomDialog();
    if (waitPlayer) waitPlayer->SetActive(true);
    SetTips("Waiting for a player to join \"" + serverName + "\"...");
}

void Room::JoinGame() {
    if (waitPlayer) waitPlayer->SetActive(true);
    SetTips("Joining...");
    // RoomItem calls ConnectToHost just before this, so the connection has kJoinDelay seconds to
    // come up before the start message is sent.
    Invoke(
        "JoinGame", [] { GameMgr::GetInstance().SendStartFight(); }, kJoinDelay);
}

void Room::ClientWait() {
    SetTips(GlobalVariable::CLIENT_JOIN);
    Invoke(
        "ClientWait",
        [] {
            SceneManager::LoadScene("LanPvP");
            GlobalVariable::lanPlayerIndex = 2;
        },
        kGuestWait);
}

void Room::GuestJoined() {
    SetTips(GlobalVariable::SERVER_PLAYER_JOIN);
    Invoke(
        "ServerWait", [this] { ServerWait(); }, kHostWait);
}

void Room::ServerWait() {
    SceneManager::LoadScene("LanPvP");
    GlobalVariable::lanPlayerIndex = 1;
}

void Room::ExitRoom() {
    if (waitPlayer) waitPlayer->SetActive(false);
    // Without this a pending join or scene load would still fire after the player has left the
    // wait panel.
    CancelInvoke();
    auto& net = LocalNetManager::GetInstance();
    net.CloseServer();
    net.CloseClient();
    GameMgr::GetInstance().SetPlayType(PlayType::None);
}

void Room::Back() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    CancelInvoke();
    auto& net = LocalNetManager::GetInstance();
    net.CloseServer();
    net.CloseClient();
    if (onBack) onBack();
}

void Room::SetTips(const std::string& text) {
    if (!waitPlayer) return;
    if (Transform* t = waitPlayer->transform()->Find("Tips"))
        if (auto* label = t->gameObject()->GetComponent<Text>()) label->SetText(text);
}
