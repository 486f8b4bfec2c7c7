#pragma once
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "server/ProfileService.h"

// The service on a socket: an httplib::Server whose listening loop runs on a thread of its own.
class ProfileServer {
public:
    // Request threads, and so the most database connections one process holds.
    static int Threads() { return static_cast<int>(CPPHTTPLIB_THREAD_POOL_COUNT); }

    // `idleSeconds`: how long an open connection may wait for its next request.
    explicit ProfileServer(const ProfileService& service, int idleSeconds = 5);
    ~ProfileServer();

    // Binds `host`:`port` (port 0 picks a free one) and starts serving; false when the address
    // cannot be bound.
    bool Start(const std::string& host, int port);
    int port() const { return port_; }
    // Stops accepting, finishes the requests in flight and joins the thread. Safe to call twice.
    void Stop();

private:
    httplib::Server http_;
    std::thread loop_;
    int port_ = 0;
};
