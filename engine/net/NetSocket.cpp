/*
 * Wraps a non-blocking IPv4 socket together with an eventfd that serves as its cancel signal.
 * Blocking operations are built as loops: wait in poll on both descriptors, try the system call,
 * and go back to waiting if it was interrupted or not ready after all. A TCP server goes through
 * Listen and Accept, which yields a separate NetSocket with its own cancel signal for each
 * connection; a client goes through Connect. Nothing drains the eventfd, so a cancelled socket
 * stays cancelled.
 */
#include "engine/net/NetSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {
// Accepts numeric dotted addresses only; a host name such as "localhost" fails, as no lookup is
// made.
bool ToAddress(const std::string& ip, uint16_t port, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    return inet_pton(AF_INET, ip.c_str(), &out.sin_addr) == 1;
}

// Readiness from poll can be out of date by the time of the call. On a blocking socket that call
// would then hang where Cancel cannot reach it.
void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// How long the rest of a message cut by a full send buffer may take before the connection is given up.
constexpr int kWriteRestMs = 200;
}  // namespace

std::shared_ptr<NetSocket> NetSocket::Make(Kind kind) {
    const int fd = socket(AF_INET, (kind == Kind::Tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        // No NetSocket owns the descriptor yet, so it has to be closed by hand.
        close(fd);
        return nullptr;
    }
    SetNonBlocking(fd);
    return std::shared_ptr<NetSocket>(new NetSocket(fd, wake));
}

NetSocket::NetSocket(int fd, int wake) : fd_(fd), wake_(wake) {}

NetSocket::~NetSocket() {
    close(fd_);
    close(wake_);
}

void NetSocket::Cancel() {
    const uint64_t one = 1;
    // The counter only grows; a failed write means it is already non-zero.
    [[maybe_unused]] const auto n = write(wake_, &one, sizeof one);
}

// A zero time-out makes this a look at the signal without waiting.
bool NetSocket::IsCancelled() const {
    pollfd p{wake_, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

void NetSocket::Shutdown() {
    shutdown(fd_, SHUT_RDWR);
}

// Cancellation wins even when the socket is ready too. An error or hang-up on the socket also
// counts as ready, so the caller's next system call is what reports it.
bool NetSocket::WaitFor(short events, int timeoutMs) {
    pollfd p[2] = {{fd_, events, 0}, {wake_, POLLIN, 0}};
    for (;;) {
        const int n = poll(p, 2, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (p[1].revents) return false;
        return true;
    }
}

bool NetSocket::Listen(uint16_t port, int backlog) {
    return Bind(port, true) && listen(fd_, backlog) == 0;
}

std::shared_ptr<NetSocket> NetSocket::Accept() {
    for (;;) {
        if (!WaitFor(POLLIN, -1)) return nullptr;
        const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            // A client that gave up before being accepted (ECONNABORTED) concerns that connection
            // only, so the listener goes on waiting.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) continue;
            return nullptr;
        }
        const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake < 0) {
            close(fd);
            return nullptr;
        }
        const int yes = 1;
        // Turns off the delay that gathers small writes, so short messages leave at once.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        return std::shared_ptr<NetSocket>(new NetSocket(fd, wake));
    }
}

// A non-blocking connect normally reports EINPROGRESS and finishes later. The socket turns
// writable on failure as well as success, so SO_ERROR has to be read to tell them apart.
bool NetSocket::Connect(const std::string& ip, uint16_t port) {
    sockaddr_in a;
    if (!ToAddress(ip, port, a)) return false;
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (errno != EINPROGRESS) return false;
        if (!WaitFor(POLLOUT, -1)) return false;
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return false;
    }
    const int yes = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return true;
}

// `size` must be above zero, because a result of 0 is taken to mean that the peer closed the
// stream.
long NetSocket::Read(char* buffer, size_t size) {
    for (;;) {
        if (!WaitFor(POLLIN, -1)) return -1;
        const ssize_t n = recv(fd_, buffer, size, 0);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return -1;
    }
}

// The time limit is set once and covers the whole call. If a 1000-byte message gets 600 bytes out
// and then finds the buffer full, the other 400 have what is left of the 200 ms; with nothing sent
// yet, it returns at once and the connection stays usable.
bool NetSocket::WriteAll(std::string_view bytes) {
    size_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteRestMs);
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that could end the process.
        const ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (done == 0) return false;  // nothing of it went out: dropped whole
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() > 0 && WaitFor(POLLOUT, static_cast<int>(left.count()))) continue;
        }
        // Reached on a hard error, an expired limit or a cancel. The descriptor is shut down
        // rather than closed, since another thread may be waiting on it; the destructor closes it.
        shutdown(fd_, SHUT_RDWR);
        return false;
    }
    return true;
}

bool NetSocket::Bind(uint16_t port, bool shareAddress) {
    if (shareAddress) {
        const int yes = 1;
        // Has to be set before bind to have an effect. For a listener it allows a restart while
        // old connections on the port are still winding down.
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    return bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}

// Without this option the system refuses to send to a broadcast address.
bool NetSocket::EnableBroadcast() {
    const int yes = 1;
    return setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes) == 0;
}

bool NetSocket::SendTo(const std::string& ip, uint16_t port, std::string_view bytes) {
    sockaddr_in a;
    if (!ToAddress(ip, port, a)) return false;
    for (;;) {
        const ssize_t n =
            sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
        if (n >= 0) return true;
        if (errno == EINTR) continue;
        // A full buffer gets up to 100 ms to drain before the datagram is given up; a cancel ends
        // that wait early.
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLOUT, 100)) continue;
        return false;
    }
}

// Each call takes one datagram. One longer than `size` is cut and its remainder lost, so the
// buffer must fit the largest expected message. `sourceIp` is left untouched on failure.
long NetSocket::ReceiveFrom(char* buffer, size_t size, std::string& sourceIp) {
    for (;;) {
        if (!WaitFor(POLLIN, -1)) return -1;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(fd_, buffer, size, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return -1;
        }
        char text[INET_ADDRSTRLEN] = {};
        sourceIp = inet_ntop(AF_INET, &from.sin_addr, text, sizeof text) ? text : "";
        return static_cast<long>(n);
    }
}

bool NetSocket::SleepUnlessCancelled(double seconds) {
    pollfd p{wake_, POLLIN, 0};
    // A fixed end point keeps interruptions from stretching the sleep: broken off after 100 ms of
    // 250, it waits about 150 more. Zero or negative seconds just check the signal once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const int n = poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

// Tells which port the system chose after binding to port 0. A result of 0 means it could not be
// read or the socket is not bound.
uint16_t NetSocket::LocalPort() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    return ntohs(a.sin_port);
}
