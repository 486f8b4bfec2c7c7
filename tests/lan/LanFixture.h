#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/GlobalVariable.h"
#include "engine/flow/Loom.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"
#include "lan/GameMgr.h"
#include "lan/LocalNetManager.h"
#include "lan/MatchHandover.h"
#include "lan/RoomManager.h"
#include "tests/lan/ScriptedPeer.h"

// LAN pieces on loopback: the host listens on a free port, announcements stay on this machine,
// and every connection and thread is closed after each test.
class LanFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Settings::Reset();
        GlobalVariable::ResetToStartValues();
        Settings::ApplyOverride("lan.tcpPort=0");
        Settings::ApplyOverride("lan.udpPort=0");
        Settings::ApplyOverride("lan.broadcast=127.255.255.255");
        GameMgr::GetInstance().Reset();
        MatchHandover::GetInstance().Close();
        RoomManager::GetInstance().ClearRoom();
        Loom::Reset();
    }
    void TearDown() override {
        Net().CloseServer();
        Net().CloseClient();
        GameMgr::GetInstance().Reset();
        MatchHandover::GetInstance().Close();
        Loom::Reset();
        Settings::Reset();
        Debug::SetEcho(true);
    }

    static LocalNetManager& Net() { return LocalNetManager::GetInstance(); }
    static GameMgr& Mgr() { return GameMgr::GetInstance(); }

    // Waits (bounded) for a condition another thread makes true.
    static bool Eventually(const std::function<bool()>& condition, int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The host listening and the scripted guest connected to it.
    void HostWithPeer(ScriptedPeer& peer) {
        Mgr().SetPlayType(PlayType::Host);
        Net().StartServer();
        ASSERT_NE(Net().ListeningPort(), 0);
        ASSERT_TRUE(peer.Connect(Net().ListeningPort()));
        ASSERT_TRUE(Eventually([] { return Net().IsConnected(); }));
    }
};
