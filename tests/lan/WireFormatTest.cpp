/*
 * Pins the exact bytes that LAN play puts on the network. Game messages are JSON objects ended by
 * a bar on a TCP stream, read here by a scripted peer. Room announcements are UTF-16 datagrams
 * with the low byte first, checked both as the server sends them and as the reader decodes them. A
 * change in field order, number format or escaping fails here.
 */
#include <gtest/gtest.h>

#include "core/Player.h"
#include "lan/Operate.h"
#include "lan/RoomAnnouncement.h"
#include "lan/Server.h"
#include "tests/lan/LanFixture.h"

namespace {

class WireFormatTest : public LanFixture {};

TEST_F(WireFormatTest, HeartbeatIsThirtySevenBytesOnTheStream) {
    ScriptedPeer peer;
    HostWithPeer(peer);
    Mgr().SendHeartBeat();
    // ReadBytes returns everything received once 37 bytes are in, so surplus bytes in the same
    // read would fail the comparison too.
    const std::string got = peer.ReadBytes(37);
    EXPECT_EQ(got, "{\"id\":-1,\"x\":null,\"y\":null,\"z\":null}|");
    EXPECT_EQ(got.size(), 37u);
}

TEST_F(WireFormatTest, LobbyAnnouncementIsFortyFourBytesEveryHalfSecond) {
    ScriptedDatagrams listener;
    // The listener's port has to be in the settings before the server starts, so that its
    // announcements arrive here.
    Settings::ApplyOverride("lan.udpPort=" + std::to_string(listener.port()));
    GlobalVariable::lanRoomName = "Lobby";
    Server server;
    const auto started = std::chrono::steady_clock::now();
    server.StartServer();
    bool ok = false;
    const std::string first = listener.Receive(ok);
    ASSERT_TRUE(ok);
    const std::string second = listener.Receive(ok);
    ASSERT_TRUE(ok);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    server.Close();
    // 44 bytes are 22 UTF-16 units: 17 for "Server find room|" and 5 for "Lobby".
    ASSERT_EQ(first.size(), 44u);
    // The length 8 is given explicitly because the literal holds zero bytes, which would otherwise
    // end the string after "S".
    EXPECT_EQ(first.substr(0, 8), std::string("S\0e\0r\0v\0", 8));
    EXPECT_EQ(first, RoomAnnouncement::Encode("Lobby"));
    EXPECT_EQ(second, first);
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));  // two sends, each after a half-second pause
    EXPECT_FALSE(server.IsRun());
}

TEST_F(WireFormatTest, MessageBodies) {
    GlobalVariable::currentPlayer =
        std::make_shared<Player>("张三|x", "", nullptr, 7, 120, 5, 900, 3, 4, 2, 0, 0);
    // The player's own ball is 3, yet the profile below expects userBallIndex 9, taken from the
    // trial.
    GlobalVariable::trialInfo = Trial(9, 0, 0);  // a ball on trial is sent as the player's ball
    GlobalVariable::lanPlayerCurrnetIndex = 2;
    std::vector<std::string> sent;
    // Role None echoes every message into the dispatcher, which is where we read them here.
    struct {
        std::function<void()> send;
        // The JSON without its closing bar, which the loop adds. Numbers travel as text in a
        // culture-free form, so 0.00001f becomes "1E-05".
        std::string body;
    } cases[] = {
        {[] { Mgr().SendStartFight(); }, R"({"id":0,"x":null,"y":null,"z":null})"},
        {[] { Mgr().SendBallAcex(0.05f); }, R"({"id":14,"x":"0.05","y":null,"z":null})"},
        {[] { Mgr().SendBallAcex(-0.1f); }, R"({"id":14,"x":"-0.1","y":null,"z":null})"},
        {[] { Mgr().SendBallAcex(0.00001f); }, R"({"id":14,"x":"1E-05","y":null,"z":null})"},
        {[] { Mgr().SendResult(10, 1); }, R"({"id":6,"x":"10","y":"1","z":null})"},
        {[] { Mgr().SwitchPlayType(); }, R"({"id":7,"x":"2","y":null,"z":null})"},
        {[] { Mgr().SendShootInfo(); }, R"({"id":13,"x":"True","y":null,"z":null})"},
        {[] {
             Mgr().SendDownResult({3, 0, 9});
         },
         R"({"id":16,"x":"[3,0,9]","y":null,"z":null})"},
        {[] { Mgr().SendDownResult({}); }, R"({"id":16,"x":"[]","y":null,"z":null})"},
        {[] { Mgr().SendPlayerInfo(); },
         R"({"id":12,"x":"{\"userName\":\"张三\\u007cx\",\"userLevel\":\"7\",\"userExp\":\"120\",)"
         R"(\"userCoins\":\"900\",\"userFbId\":null,\"userBallIndex\":\"9\",\"userPinIndex\":\"2\",)"
         R"(\"userLaneIndex\":\"4\"}","y":null,"z":null})"},
    };
    for (auto& c : cases) {
        // Each case gets its own connection, so bytes left from one message cannot be read as part
        // of the next.
        ScriptedPeer peer;
        HostWithPeer(peer);
        // Set only after HostWithPeer, which needs the Host role to start the server and sets it
        // itself.
        Mgr().SetPlayType(PlayType::Guest);  // no echo: only the bytes on the wire
        c.send();
        const std::string got = peer.ReadBytes(c.body.size() + 1);
        EXPECT_EQ(got, c.body + "|");
        EXPECT_EQ(got.find('|'), got.size() - 1) << "the terminator stays unique";
        Net().CloseServer();
    }
}

TEST_F(WireFormatTest, AnnouncementReader) {
    // Builds payloads that Encode would not, such as one without a bar. Each unit is written low
    // byte first: U+2713 becomes 13 27.
    auto utf16 = [](const std::string& utf8) {
        std::string bytes;
        for (char16_t u : RoomAnnouncement::ToUtf16(utf8)) {
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>(u >> 8);
        }
        return bytes;
    };
    struct {
        std::string payload;
        // Empty optional means not an announcement, while an empty string is a room with no name.
        // Undecodable input inside a name does not reject it: an odd last byte or a lone surrogate
        // reads as U+FFFD, the bytes EF BF BD.
        std::optional<std::string> room;
    } cases[] = {
        {RoomAnnouncement::Encode("Lobby"), "Lobby"},
        {RoomAnnouncement::Encode("a"), "a"},
        {RoomAnnouncement::Encode("房间 ✓ 🎳"), "房间 ✓ 🎳"},
        {RoomAnnouncement::Encode("left|right"), "left"},  // listed up to its first "|"
        {RoomAnnouncement::Encode(""), ""},
        {utf16("xx Server find room yy|Other program|tail"), "Other program"},
        {utf16("Server find room"), std::nullopt},  // the marker but no "|"
        {utf16("Client find room|x"), std::nullopt},
        {"", std::nullopt},
        {"Server find room|x", std::nullopt},  // not UTF-16
        {RoomAnnouncement::Encode("odd") + "\x41", "odd\xEF\xBF\xBD"},
        {utf16("Server find room|") + std::string("\x00\xD8", 2), "\xEF\xBF\xBD"},  // a lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomAnnouncement::Read(c.payload.data(), c.payload.size()), c.room) << c.payload.size();
    EXPECT_EQ(RoomAnnouncement::Encode("a").size(), 36u);
}

}  // namespace
