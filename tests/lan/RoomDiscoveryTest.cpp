/*
 * Sends announcements over loopback UDP and checks what the listening client leaves in
 * RoomManager. The listener and the announcing host run on their own threads, so a test waits on a
 * count or a run flag before it reads the rooms.
 */
#include <gtest/gtest.h>

#include "lan/RoomAnnouncement.h"
#include "tests/lan/LanFixture.h"

namespace {

class RoomDiscoveryTest : public LanFixture {
protected:
    std::vector<RoomInfo> Rooms() {
        // Empties the manager as it collects: the index that finds no room ends the loop and also
        // clears the list, so a second call starts from nothing.
        std::vector<RoomInfo> rooms;
        for (size_t i = 0;; ++i) {
            auto r = RoomManager::GetInstance().GetRoomInfoAt(i);
            if (!r) break;
            rooms.push_back(*r);
        }
        return rooms;
    }
};

TEST_F(RoomDiscoveryTest, ListenerKeepsAnnouncementsAndIgnoresTheRest) {
    Net().StartClient();
    ASSERT_TRUE(Net().client.IsRun());
    const uint16_t port = Net().client.BoundPort();
    ScriptedDatagrams other;
    // 65507 bytes is the largest UDP payload over IPv4: 65535 less 20 for the IP header and 8 for
    // the UDP header.
    const std::string ignored[] = {
        "",
        std::string(65507, 'x'),
        RoomAnnouncement::Encode("x").substr(0, 30),  // the marker but no "|"
        "Server find room|plain bytes",
        std::string("\x00\xD8\x00\xDC", 4),
    };
    for (const auto& d : ignored) other.SendTo(port, d);
    // The valid two go last, so once both are counted the earlier datagrams have had their turn.
    other.SendTo(port, RoomAnnouncement::Encode("Ünïcødé|rest"));
    other.SendTo(port, RoomAnnouncement::Encode(std::string(2000, 'L')));
    ASSERT_TRUE(Eventually([] { return RoomManager::GetInstance().Count() >= 2; }));
    EXPECT_TRUE(Net().client.IsRun()) << "bad datagrams never stop the listener";
    const auto rooms = Rooms();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].name, "Ünïcødé");
    EXPECT_EQ(rooms[0].Ip, "127.0.0.1");
    EXPECT_EQ(rooms[1].name.size(), 2000u);
    EXPECT_EQ(RoomManager::GetInstance().Count(), 0u) << "reading past the end empties the list";
}

TEST_F(RoomDiscoveryTest, HostIsHeardUntilItsGuestConnects) {
    Net().StartClient();
    // The client must be bound first: its free port is where the host then announces.
    Settings::ApplyOverride("lan.udpPort=" + std::to_string(Net().client.BoundPort()));
    GlobalVariable::lanRoomName = "Lane 7";
    Net().StartServer();
    ASSERT_TRUE(Eventually([] { return RoomManager::GetInstance().Count() >= 1; }));
    EXPECT_EQ(Rooms()[0].name, "Lane 7");
    ScriptedPeer guest;
    ASSERT_TRUE(guest.Connect(Net().ListeningPort()));
    ASSERT_TRUE(Eventually([] { return !Net().server.IsRun(); })) << "a guest stops the announcements";
}

TEST_F(RoomDiscoveryTest, ListOfRoomsStaysBounded) {
    for (size_t i = 0; i < RoomManager::kMaxRooms + 500; ++i)
        RoomManager::GetInstance().AddRoom("spam", "10.0.0.1");
    EXPECT_EQ(RoomManager::GetInstance().Count(), RoomManager::kMaxRooms);
}

}  // namespace
