#include "lan/Client.h"

#include "engine/net/NetSocket.h"
#include "engine/platform/Debug.h"
#include "lan/LanSettings.h"
#include "lan/RoomAnnouncement.h"
#include "lan/RoomManager.h"

namespace {
constexpr size_t kDatagramMax = 65536;

void Listen(NetSocket& socket) {
    std::string buffer(kDatagramMax, '\0');
    std::string from;
    // A short pause between datagrams keeps a flood from another program from costing more.
    while (!socket.SleepUnlessCancelled(0.01)) {
        const long n = socket.ReceiveFrom(buffer.data(), buffer.size(), from);
        if (n < 0) break;
        const auto name = RoomAnnouncement::Read(buffer.data(), static_cast<size_t>(n));
        if (!name) continue;
        Debug::Log("this is client,receive udp msg from ip:" + from + ",name" + *name);
        RoomManager::GetInstance().AddRoom(*name, from);
    }
}
}  // namespace

void Client::Start() {
    if (clientThread.IsRun()) return;
    port = LanSettings::UdpPort();
    auto socket = NetSocket::Make(NetSocket::Kind::Udp);
    // Shared, so that two copies of the game on one machine both hear the rooms.
    if (!socket || !socket->Bind(static_cast<uint16_t>(port), true)) {
        Debug::LogWarning("room listener: port " + std::to_string(port) + " cannot be bound");
        return;
    }
    boundPort = socket->LocalPort();
    if (clientThread.Start(socket, Listen)) Debug::Log("UdpClient Receicing.....");
}
