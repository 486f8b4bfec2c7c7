// The ceiling for the profile service's load test: the same HTTP server library with the same
// connection settings, answering the random-players path with a constant body of the same shape.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <string>

int main() {
    httplib::Server server;
    server.set_keep_alive_max_count(1000);
    server.set_tcp_nodelay(true);
    server.set_read_timeout(10);
    server.set_write_timeout(10);
    const std::string body =
        R"({"data":{"resultObject":[{"facebookId":"1000008293489510","username":"Emma Johnson"}]}})";
    server.Get("/v1/facebookUsers/selectRandom", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json; charset=utf-8");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 1;
    std::fprintf(stderr, "serving on 127.0.0.1:%d\n", port);
    std::signal(SIGTERM, SIG_DFL);
    server.listen_after_bind();
    return 0;
}
