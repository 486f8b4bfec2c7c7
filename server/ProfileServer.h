#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "server/ProfileService.h"

// The service on a socket. Every request is bounded as a whole before it reaches the service: its
// head and its body each have a deadline and a size cap (a chunked body too), a connection waits
// only so long for its next request, and one address holds only so many connections. Requests on
// one connection, pipelined or not, are answered in order, and every request read gets a reply.
// Slow clients cost a socket and a small buffer each, never a thread.
class ProfileServer {
public:
    struct Limits {
        // Threads that run requests, and so the most database connections one process uses.
        int threads = DefaultThreads();
        // For the whole head of a connection's first request, from the connection's opening.
        std::chrono::milliseconds headerDeadline{10000};
        // For the whole head of each later request, from the previous reply; 0 closes every
        // connection after one reply.
        std::chrono::milliseconds idle{5000};
        std::chrono::milliseconds bodyDeadline{10000};   // for a whole body, from the end of its head
        std::chrono::milliseconds writeDeadline{10000};  // for a whole reply
        size_t maxHeaderBytes = 8 * 1024;                // request line and header lines together
        size_t maxHeaderCount = 64;
        int maxConnectionsPerAddress = 32;  // 0: no cap
        int maxConnections = 10000;
        // Connections from this address (a reverse proxy) are not capped per address, and their
        // requests are counted against the client named by X-Forwarded-For. Empty: none.
        std::string trustedProxy;
    };

    static int DefaultThreads();

    ProfileServer(const ProfileService& service, Limits limits);
    explicit ProfileServer(const ProfileService& service) : ProfileServer(service, Limits{}) {}
    ~ProfileServer();
    ProfileServer(const ProfileServer&) = delete;
    ProfileServer& operator=(const ProfileServer&) = delete;

    // Binds `host`:`port` (port 0 picks a free one) and starts serving; false when the address
    // cannot be bound.
    bool Start(const std::string& host, int port);
    int port() const { return port_; }
    // Stops accepting, finishes the requests in flight, closes idle connections and joins the
    // threads. Safe to call twice.
    void Stop();

    struct Core;  // the sockets and threads, known only to ProfileServer.cpp

private:
    std::shared_ptr<Core> core_;
    int port_ = 0;
};
