#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class InputField;
class Text;
class Transform;

// The room screen of LAN play: create a named room and wait for a guest, or list the rooms
// announced on the network (a refresh collects for 3 seconds) and join one. Both phones then
// load the match scene. The screen never waits on a socket: what the socket threads learn
// reaches it through flags read every frame.
class Room : public Component {
public:
    enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

    static constexpr float kRefreshSeconds = 3.0f;
    static constexpr float kJoinDelay = 1.0f;  // from the join button to the start message
    static constexpr float kGuestWait = 2.3f;  // from the start message to the match scene
    static constexpr float kHostWait = 2.0f;

    GameObject* waitView = nullptr;
    std::string roomItem = "RoomItem";  // the row template, a prefab with a RoomItem
    GameObject* createRoomDialog = nullptr;
    GameObject* waitPlayer = nullptr;  // with its text "Tips"
    InputField* roomName = nullptr;
    Transform* roomList = nullptr;  // "RoomList/Viewport/Content"
    bool isFirshRefresh = false;
    float reFreshTime = 0;
    std::vector<std::pair<std::string, std::string>> roomInfo;  // address -> name, first seen first
    std::string curPcIp;
    std::string serverName;
    // Set on the socket thread when a guest has joined this phone's room.
    static inline std::atomic<bool> isMatchSuccess{false};
    std::function<void()> onBack;  // shows what the screen was entered from

    // This phone's address: the last one of the family over all interfaces, "" for none.
    static std::string GetIP(ADDRESSFAM Addfam);

    void Refresh();
    void CreateRoom();
    void CloseCreateRoomDialog();
    void BtnClose();
    void SubmitRoomInfo();
    void ExitRoom();
    void Back();
    // Sends the start message kJoinDelay after a row's join button.
    void JoinGame();
    // How many rows the list shows.
    int RowCount() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void StartLocalGame(const EventData& data);
    void Search();
    void ShowRows();
    void SetTips(const std::string& text);
    void Create();
    void ClientWait();
    void ServerWait();
    void GuestJoined();

    static inline Room* current_ = nullptr;  // the enabled screen; main thread only
    static inline std::atomic<bool> guestStarted_{false};
};
