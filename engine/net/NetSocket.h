#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One IPv4 socket whose blocking calls can be ended from another thread. Every wait also watches a
// wake-up signal, so Cancel() makes a blocked accept, connect, read or receive return at once and
// the thread that owns the socket closes it itself: no descriptor is closed under a thread using it.
class NetSocket {
public:
    enum class Kind { Tcp, Udp };

    // Null when the system gives no socket.
    static std::shared_ptr<NetSocket> Make(Kind kind);
    ~NetSocket();
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    // Any thread: every current and later wait on this socket returns as failed.
    void Cancel();
    bool IsCancelled() const;
    // Any thread: ends the connection both ways, so the peer's read sees it closed.
    void Shutdown();

    // TCP. Listen binds every local IPv4 address (port 0 takes a free one).
    bool Listen(uint16_t port, int backlog);
    std::shared_ptr<NetSocket> Accept();  // null when cancelled or on error
    bool Connect(const std::string& ip, uint16_t port);
    // Bytes read (> 0), 0 when the peer closed the stream, -1 on error or when cancelled.
    long Read(char* buffer, size_t size);
    // Writes every byte without waiting on a peer that does not read: a message that finds the
    // send buffer full is dropped whole (false); one cut by a full buffer waits briefly for the
    // rest and otherwise ends the connection, so the stream never carries half a message.
    bool WriteAll(std::string_view bytes);

    // UDP.
    bool Bind(uint16_t port, bool shareAddress);
    bool EnableBroadcast();
    bool SendTo(const std::string& ip, uint16_t port, std::string_view bytes);
    // Bytes of one datagram (>= 0; an empty one is 0) with its source address, -1 on error or cancel.
    long ReceiveFrom(char* buffer, size_t size, std::string& sourceIp);

    // Sleeps up to `seconds`; true when cancelled meanwhile (or before).
    bool SleepUnlessCancelled(double seconds);
    uint16_t LocalPort() const;

private:
    NetSocket(int fd, int wake);
    // Waits until `events` are ready on the socket; false when cancelled, on error or after
    // `timeoutMs` (-1: no limit).
    bool WaitFor(short events, int timeoutMs);

    const int fd_;
    const int wake_;
};
