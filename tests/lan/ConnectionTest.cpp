#include <gtest/gtest.h>

#include "core/EventsManage.h"
#include "core/TimerManager.h"
#include "tests/lan/LanFixture.h"

namespace {

class ConnectionTest : public LanFixture {};

const std::string kScore = R"({"id":6,"x":"4","y":"2","z":null}|)";
const std::string kBeat = R"({"id":-1,"x":null,"y":null,"z":null}|)";

TEST_F(ConnectionTest, GuestConnectsEchoesItsStartAndTheHostSeesIt) {
    ScriptedPeer host;
    Settings::ApplyOverride("lan.tcpPort=" + std::to_string(host.Listen()));
    // Sent while the connection is being made: its echo makes this phone the guest, and the
    // message itself goes out or is dropped as the worker thread's connect falls.
    Net().ConnectToHost({"Lobby", "127.0.0.1"});
    Mgr().SendStartFight();
    EXPECT_EQ(Mgr().PlayType(), PlayType::Guest);
    ASSERT_TRUE(host.Accept());
    ASSERT_TRUE(Eventually([] { return Net().IsConnected(); }));
    Mgr().SendStartFight();
    const std::string start = R"({"id":0,"x":null,"y":null,"z":null}|)";
    const std::string got = host.ReadBytes(start.size());
    EXPECT_TRUE(got == start || got == start + start) << got;
}

TEST_F(ConnectionTest, MessagesSplitAndMergedAnyhowArriveWhole) {
    MatchHandover::GetInstance().Open();
    ScriptedPeer peer;
    HostWithPeer(peer);
    Mgr().SetPlayType(PlayType::Guest);
    std::string wire;
    for (int i = 0; i < 60; ++i) wire += kScore;
    // Cut inside messages; sent in three writes with pauses so reads split them.
    ASSERT_TRUE(peer.Send(wire.substr(0, 1000)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(peer.Send(wire.substr(1000, 3)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(peer.Send(wire.substr(1003)));
    size_t scores = 0;
    ASSERT_TRUE(Eventually([&] {
        for (const auto& s : MatchHandover::GetInstance().Take().scores)
            scores += (s.pins == 4 && s.playerIndex == 2);
        return scores == 60;
    }));
    EXPECT_TRUE(Net().IsConnected());
}

TEST_F(ConnectionTest, UnreadableStreamsEndTheConnection) {
    const std::string cases[] = {
        std::string(1 << 20, 'a'),  // a megabyte without a terminator
        "\x80\x81garbage|",         // not a message
        R"({"id":6,"x":"4","y":)",  // closed mid-message
    };
    for (const auto& bytes : cases) {
        ScriptedPeer peer;
        HostWithPeer(peer);
        peer.Send(bytes);
        if (bytes.back() != '|' && bytes.size() < 100) peer.CloseConnection();
        EXPECT_TRUE(Eventually([] { return !Net().IsConnected(); })) << bytes.substr(0, 20);
        Mgr().SendHeartBeat();  // dropped quietly, the echo still applies
        Net().CloseServer();
    }
}

TEST_F(ConnectionTest, FloodIsReadWithoutHoldingTheMainThread) {
    ScriptedPeer peer;
    HostWithPeer(peer);
    std::string burst;
    for (int i = 0; i < 20000; ++i) burst += kBeat;
    std::thread sender([&] { peer.Send(burst); });
    // The main thread keeps sending while the worker reads the flood.
    for (int i = 0; i < 200; ++i) Mgr().SendCurrentPlayer();
    sender.join();
    EXPECT_TRUE(Eventually([] { return Mgr().isGetHeartBeat.load(); }));
    EXPECT_TRUE(Net().IsConnected());
}

TEST_F(ConnectionTest, SecondGuestIsNeverServed) {
    ScriptedPeer first, second;
    HostWithPeer(first);
    ASSERT_TRUE(second.Connect(Net().ListeningPort()));  // queued by the system
    second.Send(R"({"id":0,"x":null,"y":null,"z":null}|)");
    EventsManage::GetInstance();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Mgr().SendHeartBeat();
    EXPECT_EQ(first.ReadBytes(37).size(), 37u);
    EXPECT_EQ(second.ReadBytes(1, 200), "") << "the second guest hears nothing";
}

TEST_F(ConnectionTest, ClosingWakesEveryBlockedThread) {
    ScriptedPeer peer;
    Net().StartClient();
    Net().StartServer();  // blocked in accept
    Net().CloseServer();
    Net().CloseClient();
    EXPECT_EQ(Net().ListeningPort(), 0);
    HostWithPeer(peer);  // blocked in read
    const auto before = std::chrono::steady_clock::now();
    Net().CloseServer();
    EXPECT_TRUE(peer.SeesClose());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

class HeartbeatTest : public LanFixture {
protected:
    // Two seconds of frames; the heartbeat ticks on the unscaled frame timers.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) TimerManager::FramePass(1.0f / 60.0f);
        TimerManager::FramePass(0.001f);  // past the rounding of sixtieths
    }
};

TEST_F(HeartbeatTest, FourthSilentTickTimesOut) {
    MatchHandover::GetInstance().Open();
    ScriptedPeer peer;
    HostWithPeer(peer);
    Mgr().StartSendHeartBeat();
    EXPECT_EQ(peer.ReadBytes(37).size(), 37u);
    peer.Clear();
    // The peer answers once: the next tick sends ours and starts counting afresh.
    peer.Send(kBeat);
    ASSERT_TRUE(Eventually([] { return Mgr().isGetHeartBeat.load(); }));
    Seconds(2.0f);
    EXPECT_EQ(peer.ReadBytes(37).size(), 37u);
    for (int tick = 1; tick <= 3; ++tick) {
        Seconds(2.0f);
        EXPECT_FALSE(Mgr().isTimeout) << tick;
        EXPECT_FALSE(MatchHandover::GetInstance().Take().isTimeOut);
    }
    Seconds(2.0f);
    EXPECT_TRUE(Mgr().isTimeout);
    EXPECT_TRUE(MatchHandover::GetInstance().Take().isTimeOut);
    Seconds(10.0f);
    EXPECT_FALSE(MatchHandover::GetInstance().Take().isTimeOut) << "the timer stopped";
    // The next match counts afresh.
    Mgr().StartSendHeartBeat();
    Seconds(2.0f);
    EXPECT_FALSE(Mgr().isTimeout);
}

}  // namespace
