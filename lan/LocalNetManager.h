#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "lan/Client.h"
#include "lan/RoomInfo.h"
#include "lan/Server.h"

class NetSocket;

// The match connection between the two phones: the host's listener, the one TCP connection, the
// one worker thread that accepts or connects and then reads, and the send path with its local
// echo. It also starts and stops the room announcer and listener. Start and stop run on the main
// thread; closing wakes the worker out of its blocked call and waits for it to end, so no thread
// outlives a match or the program.
class LocalNetManager {
public:
    static LocalNetManager& GetInstance();

    Client client;
    Server server;
    int port = 6678;  // taken from lan.tcpPort at each start

    void StartClient();
    void CloseClient();
    void StartServer();
    void ConnectToHost(const RoomInfo& room);
    void CloseHostServer();
    void CloseRoomListener() { CloseHostServer(); }
    void CloseUdpServer();
    void CloseServer();

    // `str` already ends with the terminator; dropped while there is no live connection.
    void SendMsg(const std::string& str);
    // One match message body: terminated, echoed locally while the role is None or Host, then sent.
    void SendOperateData(const std::string& str);

    bool IsConnected() const { return connected; }
    // The host's listening port (lan.tcpPort 0 takes a free one), 0 while not listening.
    uint16_t ListeningPort() const { return listeningPort; }

private:
    LocalNetManager();
    ~LocalNetManager();
    template <class T>
    friend class Singleton;

    void StartHostServer(std::shared_ptr<NetSocket> listener);
    void JoinHost(std::shared_ptr<NetSocket> connection, std::string ip, uint16_t toPort);
    void ReadLoop(const std::shared_ptr<NetSocket>& connection);

    std::mutex m_lock;  // guards the sockets and the worker's handle
    std::shared_ptr<NetSocket> tcplisten;
    std::shared_ptr<NetSocket> tcpclient;
    std::thread clientSocketThread;
    std::atomic<bool> connected{false};
    std::atomic<uint16_t> listeningPort{0};
    std::mutex m_writeLock;  // one message's write at a time
};
