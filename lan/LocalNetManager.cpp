/*
 * Runs the match connection on one worker thread, which accepts a guest or connects to a host and
 * then stays in ReadLoop. Bytes read pass through MessageStream to GameMgr::ProcessSyncMsg;
 * outgoing text passes through SendOperateData, which may echo it, to SendMsg. StartServer and
 * ConnectToHost first call CloseHostServer, so the previous worker has ended before a new one
 * starts. `connected` turns true only after a successful accept or connect, and until then sends
 * are dropped.
 */
#include "lan/LocalNetManager.h"

#include "core/EventsManage.h"
#include "core/Singleton.h"
#include "engine/net/NetSocket.h"
#include "engine/platform/Debug.h"
#include "lan/GameMgr.h"
#include "lan/LanSettings.h"
#include "lan/MatchHandover.h"
#include "lan/MessageStream.h"
#include "lan/RoomManager.h"

namespace {
constexpr size_t kReadSize = 1024;
}

LocalNetManager& LocalNetManager::GetInstance() {
    return Singleton<LocalNetManager>::instance();
}

LocalNetManager::LocalNetManager() {
    // What the worker reaches must outlive this manager, whose end stops the worker.
    GameMgr::GetInstance();
    MatchHandover::GetInstance();
    RoomManager::GetInstance();
    EventsManage::GetInstance();
}

LocalNetManager::~LocalNetManager() {
    CloseServer();
    CloseClient();
}

void LocalNetManager::StartClient() {
    client.Start();
}

void LocalNetManager::CloseClient() {
    client.Close();
}

void LocalNetManager::CloseUdpServer() {
    server.Close();
}

void LocalNetManager::CloseServer() {
    CloseUdpServer();
    CloseHostServer();
    RoomManager::GetInstance().ClearRoom();
}

void LocalNetManager::CloseHostServer() {
    std::thread ending;
    {
        std::lock_guard lock(m_lock);
        connected = false;
        listeningPort = 0;
        // Cancelling wakes a worker blocked in accept, connect or read; without it the join below
        // could wait forever.
        if (tcpclient) tcpclient->Cancel();
        if (tcplisten) tcplisten->Cancel();
        tcpclient.reset();
        tcplisten.reset();
        // The handle is moved out so the join happens without the lock, which the worker itself
        // takes after accepting or connecting. Joining under the lock could deadlock.
        ending = std::move(clientSocketThread);
    }
    if (!ending.joinable()) return;
    if (ending.get_id() == std::this_thread::get_id())
        ending.detach();  // never the case in the game: only the main thread closes
    else
        ending.join();
}

void LocalNetManager::StartServer() {
    server.StartServer();
    // Needed before the thread assignment below: assigning to a std::thread that is still joinable
    // terminates the program.
    CloseHostServer();
    port = LanSettings::TcpPort();
    auto listener = NetSocket::Make(NetSocket::Kind::Tcp);
    // One guest: a second one that knocks waits in the system's queue and is never accepted.
    if (!listener || !listener->Listen(static_cast<uint16_t>(port), 1)) {
        Debug::LogWarning("LAN host: cannot listen on port " + std::to_string(port));
        return;
    }
    std::lock_guard lock(m_lock);
    tcplisten = listener;
    // Asked from the socket, since a configured port of 0 gives no usable number.
    listeningPort = listener->LocalPort();
    clientSocketThread = std::thread(&LocalNetManager::StartHostServer, this, listener);
}

void LocalNetManager::StartHostServer(std::shared_ptr<NetSocket> listener) {
    Debug::Log("waiting for a client");
    auto connection = listener->Accept();
    if (!connection) return;
    {
        std::lock_guard lock(m_lock);
        // A close may have come between the accept and this lock. Storing the connection then
        // would leave a socket nobody cancels, and the closing join would wait on its read.
        if (listener->IsCancelled()) return;
        tcpclient = connection;
        connected = true;
    }
    Debug::Log("Client connect");
    CloseUdpServer();
    ReadLoop(connection);
}

void LocalNetManager::ConnectToHost(const RoomInfo& room) {
    CloseHostServer();
    port = LanSettings::TcpPort();
    auto connection = NetSocket::Make(NetSocket::Kind::Tcp);
    if (!connection) return;
    std::lock_guard lock(m_lock);
    // Stored before connecting, so that CloseHostServer can cancel a connect still in progress.
    tcpclient = connection;
    clientSocketThread =
        std::thread(&LocalNetManager::JoinHost, this, connection, room.Ip, static_cast<uint16_t>(port));
}

void LocalNetManager::JoinHost(std::shared_ptr<NetSocket> connection, std::string ip, uint16_t toPort) {
    if (!connection->Connect(ip, toPort)) {
        if (!connection->IsCancelled()) Debug::LogWarning("LAN guest: cannot connect to " + ip);
        return;
    }
    {
        std::lock_guard lock(m_lock);
        if (connection->IsCancelled()) return;
        connected = true;
    }
    ReadLoop(connection);
}

void LocalNetManager::ReadLoop(const std::shared_ptr<NetSocket>& connection) {
    MessageStream stream;
    char buffer[kReadSize];
    for (;;) {
        const long n = connection->Read(buffer, sizeof buffer);
        if (n <= 0) break;  // closed by the peer, broken, or closed by us
        // May be empty when the read ended inside a message; the stream keeps that part for the
        // next read.
        const std::string text = stream.Feed(buffer, static_cast<size_t>(n));
        if (stream.Overflowed()) {
            Debug::LogWarning("LAN: a message longer than any we send; the connection is given up");
            break;
        }
        if (!text.empty() && !GameMgr::GetInstance().ProcessSyncMsg(text)) break;
    }
    connected = false;
    connection->Shutdown();
}

void LocalNetManager::SendMsg(const std::string& str) {
    std::shared_ptr<NetSocket> connection;
    {
        std::lock_guard lock(m_lock);
        // The copy keeps the socket alive if a close drops it meanwhile, and m_lock is free during
        // the write, so a slow write does not hold up the close.
        if (connected) connection = tcpclient;
    }
    if (!connection) return;
    std::lock_guard write(m_writeLock);
    if (!connection->WriteAll(str)) Debug::LogWarning("LAN: a message could not be sent");
}

void LocalNetManager::SendOperateData(const std::string& str) {
    const std::string wire = str + "|";
    // The role is read once, before the echo, because the echo of message 7 changes it.
    const PlayType role = GameMgr::GetInstance().PlayType();
    if (role == PlayType::None || role == PlayType::Host) GameMgr::GetInstance().ProcessSyncMsg(wire, false);
    SendMsg(wire);
}
