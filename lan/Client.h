#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "lan/SocketWorker.h"

// The room listener of a phone on the room screen: collects announcements into RoomManager.
class Client {
public:
    int port = 6677;  // taken from lan.udpPort at each start
    const std::string m_matchMsg = "Server find room";

    void Start();
    void Close() { clientThread.Stop(); }
    bool IsRun() const { return clientThread.IsRun(); }
    // The port actually bound (lan.udpPort 0 takes a free one).
    uint16_t BoundPort() const { return boundPort; }

private:
    SocketWorker clientThread;
    std::atomic<uint16_t> boundPort{0};
};
