/*
 * Taps through the lobby's room screen while a socket in the test plays the other phone. The
 * set-up walks from the splash to the open room screen and keeps its Room component, which the
 * tests then read. Two tests follow a room from creation or discovery up to the LanPvP scene, once
 * as host and once as guest. The third backs out of the wait panel and expects the sockets and the
 * play type to be reset.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lan/Room.h"
#include "lan/RoomAnnouncement.h"
#include "tests/lan/LanGameFixture.h"

namespace {

// The room screen in the real lobby against a scripted phone on the other side.
class RoomScreenTest : public LanGameFixture {
protected:
    void SetUp() override {
        LanGameFixture::SetUp();
        Load(0);
        Step(2);
        Tap("Canvas/Splash/Play");
        StepSeconds(2.0f);
        // The day's check-in dialog opens by itself on a first start.
        for (int i = 0; i < 5 && Visible("Close"); ++i) {
            // At most five rounds, so a Close button that stays on screen cannot hang the set-up.
            TapNamed("Close");
            StepSeconds(1.0f);
        }
        TapNamed("LAN");
        GameObject* screen = GameObject::Find("Room");
        ASSERT_TRUE(screen);
        room = screen->GetComponent<Room>();
        ASSERT_TRUE(room);
        ASSERT_TRUE(room->gameObject->activeInHierarchy());
    }
    bool Visible(const std::string& name) {
        for (RectTransform* r : GameObject::Find("Canvas")->GetComponentsInChildren<RectTransform>(false))
            if (r->gameObject->name == name && r->gameObject->activeInHierarchy()) return true;
        return false;
    }
    // Each match overwrites the one before, so with several active objects of this name the last
    // in traversal order is tapped. Layouts are updated before the centre is read, so the tap
    // lands where the object now is. A failed ASSERT here returns only from this helper; the
    // calling test runs on, already marked failed.
    void TapNamed(const std::string& name) {
        GameObject* o = nullptr;
        for (RectTransform* r : GameObject::Find("Canvas")->GetComponentsInChildren<RectTransform>(false))
            if (r->gameObject->name == name && r->gameObject->activeInHierarchy()) o = r->gameObject;
        ASSERT_TRUE(o) << name;
        Canvas::UpdateAllLayouts();
        input.Tap(o->GetComponent<RectTransform>()->ScreenCenter());
        ASSERT_TRUE(RunUntil([this] { return input.Idle(); }, 10));
        Step(1);
    }
    std::string Tips() const {
        return room->waitPlayer->transform()->Find("Tips")->gameObject()->GetComponent<Text>()->text();
    }
    Room* room = nullptr;
};

TEST_F(RoomScreenTest, HostCreatesARoomAndAGuestJoins) {
    TapNamed("CreateRoom");
    TapNamed("SubmitRoomInfo");
    EXPECT_TRUE(room->createRoomDialog->activeSelf()) << "no name: the dialog stays";
    EXPECT_EQ(GameMgr::GetInstance().PlayType(), PlayType::None);
    // The name holds the bar that ends each message on the wire and a non-ASCII character; both
    // must survive.
    room->roomName->SetText("Lane 7 | 七");
    TapNamed("SubmitRoomInfo");
    EXPECT_TRUE(room->waitPlayer->activeSelf());
    EXPECT_EQ(GameMgr::GetInstance().PlayType(), PlayType::Host);
    EXPECT_EQ(GlobalVariable::lanRoomName, "Lane 7 | 七");
    ScriptedPeer guest;
    ASSERT_TRUE(guest.Connect(LocalNetManager::GetInstance().ListeningPort()));
    // The same bytes this program sends as a guest when it joins.
    ASSERT_TRUE(guest.Send(R"({"id":0,"x":null,"y":null,"z":null}|)"));
    ASSERT_TRUE(Until([&] { return Tips() == GlobalVariable::SERVER_PLAYER_JOIN; }));
    EXPECT_TRUE(Until([] { return SceneManager::GetActiveScene()->name() == "LanPvP"; }, 200));
    EXPECT_EQ(GlobalVariable::lanPlayerIndex, 1);
}

TEST_F(RoomScreenTest, GuestListsRoomsByAddressAndJoins) {
    ScriptedPeer host;
    Settings::ApplyOverride("lan.tcpPort=" + std::to_string(host.Listen()));
    ASSERT_TRUE(LocalNetManager::GetInstance().client.IsRun()) << "the screen listens from the start";
    ScriptedDatagrams announcer;
    // The fixture sets the UDP port to 0, so the real port is known only from the bound socket.
    const uint16_t port = LocalNetManager::GetInstance().client.BoundPort();
    announcer.SendTo(port, RoomAnnouncement::Encode("Friday night"));
    announcer.SendTo(port, RoomAnnouncement::Encode("Same phone, other name"));
    // Both announcements must be in before the refresh, or one row would prove nothing about
    // merging by address.
    ASSERT_TRUE(Until([] { return RoomManager::GetInstance().Count() >= 2; }));
    TapNamed("Refresh");
    EXPECT_TRUE(room->waitView->activeSelf());
    StepSeconds(Room::kRefreshSeconds + 0.1f);
    EXPECT_FALSE(room->waitView->activeSelf());
    ASSERT_EQ(room->RowCount(), 1) << "one row per address, under the first name heard";
    EXPECT_EQ(GameObject::Find("RoomName")->GetComponent<Text>()->text(), "Friday night");
    TapNamed("JoinGame");
    ASSERT_TRUE(host.Accept());
    ASSERT_TRUE(Until([] { return LocalNetManager::GetInstance().IsConnected(); }));
    StepSeconds(Room::kJoinDelay);
    // The message is exactly 36 bytes, and ReadBytes returns everything received, so an earlier
    // message would break the match.
    EXPECT_EQ(host.ReadBytes(36), R"({"id":0,"x":null,"y":null,"z":null}|)");
    EXPECT_EQ(GameMgr::GetInstance().PlayType(), PlayType::Guest);
    EXPECT_EQ(Tips(), GlobalVariable::CLIENT_JOIN);
    EXPECT_TRUE(Until([] { return SceneManager::GetActiveScene()->name() == "LanPvP"; }, 200));
    EXPECT_EQ(GlobalVariable::lanPlayerIndex, 2);
}

TEST_F(RoomScreenTest, LeavingTheWaitPanelClosesEverything) {
    // Typed before the dialog opens, so opening it must keep the text; an empty name would be
    // refused.
    room->roomName->SetText("Lobby");
    TapNamed("CreateRoom");
    TapNamed("SubmitRoomInfo");
    // Read while the room is open, because closing sets it to 0.
    const uint16_t tcp = LocalNetManager::GetInstance().ListeningPort();
    ASSERT_NE(tcp, 0);
    TapNamed("ExitRoom");
    EXPECT_EQ(LocalNetManager::GetInstance().ListeningPort(), 0);
    EXPECT_FALSE(LocalNetManager::GetInstance().server.IsRun());
    EXPECT_EQ(GameMgr::GetInstance().PlayType(), PlayType::None);
    // A real connection attempt shows that the listening socket is gone, not just the stored port
    // number.
    ScriptedPeer late;
    EXPECT_FALSE(late.Connect(tcp));
}

}  // namespace
