#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "tests/game/GameFixture.h"
#include "tests/lan/LanFixture.h"

// The game's own scenes with LAN play on loopback (free ports, announcements kept on this
// machine); every connection and thread is closed after each test.
class LanGameFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settings::ApplyOverride("lan.tcpPort=0");
        Settings::ApplyOverride("lan.udpPort=0");
        Settings::ApplyOverride("lan.broadcast=127.255.255.255");
        GameMgr::GetInstance().Reset();
        RoomManager::GetInstance().ClearRoom();
    }
    void TearDown() override {
        LocalNetManager::GetInstance().CloseServer();
        LocalNetManager::GetInstance().CloseClient();
        GameMgr::GetInstance().Reset();
        GameFixture::TearDown();
    }
    // Frames run until `condition` holds, while the socket threads do their part in real time.
    bool Until(const std::function<bool()>& condition, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
};
