#pragma once
#include <string>

#include "lan/SocketWorker.h"

// The room announcer of a hosting phone: twice a second it broadcasts the room's name.
class Server {
public:
    int port = 6677;  // taken from lan.udpPort at each start
    const std::string m_matchMsg = "Server find room";

    void StartServer();
    // Stops announcing and ends the thread; callable from any thread but the announcer's own.
    void Close() { serverThread.Stop(); }
    bool IsRun() const { return serverThread.IsRun(); }

private:
    SocketWorker serverThread;
};
