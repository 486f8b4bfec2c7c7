#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// The other phone, played by hand in raw bytes over loopback: plain blocking POSIX sockets with
// every wait bounded in time.
class ScriptedPeer {
public:
    ~ScriptedPeer() {
        if (fd_ >= 0) close(fd_);
        if (listen_ >= 0) close(listen_);
    }

    bool Connect(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = Loopback(port);
        return connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // Listens on a free loopback port and returns it; Accept takes the game's connection.
    uint16_t Listen() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = Loopback(0);
        bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listen_, 4);
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        return ntohs(a.sin_port);
    }
    bool Accept(int timeoutMs = 5000) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        fd_ = accept(listen_, nullptr, nullptr);
        return fd_ >= 0;
    }
    bool Send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // Reads until `enough` holds for everything read so far or the time is up.
    std::string ReadUntil(const std::function<bool(const std::string&)>& enough, int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!enough(received_)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            // Whatever has already arrived is read even when the time is up.
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, std::max(0, static_cast<int>(left.count()))) <= 0) break;
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closed_ = true;
                break;
            }
            received_.append(buf, static_cast<size_t>(n));
        }
        return received_;
    }
    std::string ReadBytes(size_t n, int timeoutMs = 5000) {
        return ReadUntil([n](const std::string& s) { return s.size() >= n; }, timeoutMs);
    }
    // True when the game closes its end within the time.
    bool SeesClose(int timeoutMs = 5000) {
        ReadUntil([this](const std::string&) { return closed_; }, timeoutMs);
        return closed_;
    }
    void Clear() { received_.clear(); }
    void CloseConnection() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

private:
    int fd_ = -1;
    int listen_ = -1;
    bool closed_ = false;
    std::string received_;
};

// A UDP socket on a free port of this machine, for announcements both ways.
class ScriptedDatagrams {
public:
    ScriptedDatagrams() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        const int yes = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~ScriptedDatagrams() { close(fd_); }
    uint16_t port() const { return port_; }
    void SendTo(uint16_t port, const std::string& bytes) {
        sockaddr_in a = ScriptedPeer::Loopback(port);
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // One datagram, or "" with ok false after the time.
    std::string Receive(bool& ok, int timeoutMs = 3000) {
        pollfd p{fd_, POLLIN, 0};
        ok = poll(&p, 1, timeoutMs) > 0;
        if (!ok) return {};
        std::string buf(65536, '\0');
        const ssize_t n = recv(fd_, buf.data(), buf.size(), 0);
        buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return buf;
    }

private:
    int fd_;
    uint16_t port_ = 0;
};
