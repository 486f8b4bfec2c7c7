#include "server/ProfileServer.h"

#include <chrono>

ProfileServer::ProfileServer(const ProfileService& service, int idleSeconds) {
    service.Install(http_);
    // Keep connections open for many requests: a game asks a few times a minute, a load balancer or
    // a benchmark far more often.
    http_.set_keep_alive_max_count(1000);
    http_.set_keep_alive_timeout(idleSeconds);
    http_.set_tcp_nodelay(true);  // a reply is written in two parts; do not hold the second back
    http_.set_read_timeout(10);
    http_.set_write_timeout(10);
}

ProfileServer::~ProfileServer() {
    Stop();
}

bool ProfileServer::Start(const std::string& host, int port) {
    if (loop_.joinable()) return false;
    if (port == 0) {
        port_ = http_.bind_to_any_port(host);
        if (port_ <= 0) return false;
    } else {
        if (!http_.bind_to_port(host, port)) return false;
        port_ = port;
    }
    loop_ = std::thread([this] { http_.listen_after_bind(); });
    // stop() only takes effect once the loop runs, so wait for it (bounded: the loop starts at once).
    for (int i = 0; i < 500 && !http_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return http_.is_running();
}

void ProfileServer::Stop() {
    if (!loop_.joinable()) return;
    http_.stop();
    loop_.join();
}
