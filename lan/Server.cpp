/*
 * Announces the hosted room by UDP broadcast from a worker thread until Close cancels the socket
 * or a send fails. A call while the announcer is running changes nothing.
 */
#include "lan/Server.h"

#include "core/GlobalVariable.h"
#include "engine/net/NetSocket.h"
#include "engine/platform/Debug.h"
#include "lan/LanSettings.h"
#include "lan/RoomAnnouncement.h"

void Server::StartServer() {
    Debug::Log("Startng Server");
    if (serverThread.IsRun()) return;
    auto socket = NetSocket::Make(NetSocket::Kind::Udp);
    if (!socket || !socket->EnableBroadcast()) {
        Debug::LogWarning("room announcer: no socket");
        return;
    }
    port = LanSettings::UdpPort();
    const auto to = static_cast<uint16_t>(port);
    // The payload and address are captured by value, so a room name changed later is not announced
    // until the next start.
    if (!serverThread.Start(socket, [payload = RoomAnnouncement::Encode(GlobalVariable::lanRoomName),
                                     address = LanSettings::Broadcast(), to](NetSocket& s) {
            // Any error (no network) ends announcing quietly; the host keeps waiting.
            while (!s.SleepUnlessCancelled(0.5) && s.SendTo(address, to, payload)) {
            }
        }))
        return;
    Debug::Log("Server Started");
}
