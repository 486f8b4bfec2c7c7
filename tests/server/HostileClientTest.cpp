// The socket layer against clients that send too much, too slowly or too often.
#include <gtest/gtest.h>

#include <thread>

#include "tests/server/ServiceTestSupport.h"

namespace {
using namespace std::chrono_literals;

// Runs a real service on a socket for each test. Members are destroyed in reverse order, so the
// service goes before the store it was given, and the store before its folder.
class HostileClients : public ::testing::Test {
protected:
    // Takes the limits by value, so a test may keep reading its own copy afterwards, as the
    // slow-client test does for threads.
    void Serve(ProfileServer::Limits limits = {}) {
        store = OpenEmptyStore(Backend::Sqlite, dir);
        ASSERT_TRUE(store);
        live = std::make_unique<LiveService>(*store, std::move(limits));
    }
    int port() const { return live->server.port(); }

    TempDir dir;
    std::unique_ptr<UserStore> store;
    std::unique_ptr<LiveService> live;
};

const std::string kTokenHead =
    "POST /oauth/token HTTP/1.1\r\nHost: t\r\nContent-Type: application/x-www-form-urlencoded\r\n";

std::string TokenForm() {
    return FormBody(
        {{"username", "Strikewell"}, {"password", LiveService::kPassword}, {"grant_type", "password"}});
}

// `bytes` of chunked body in 1 KiB chunks, without the closing chunk.
std::string Chunks(size_t bytes) {
    // 400 is 1024 in hexadecimal, the form chunk sizes take. The count rounds up to whole chunks:
    // 17 * 1024 gives 17 of them, 1025 would give two.
    std::string out;
    for (size_t sent = 0; sent < bytes; sent += 1024) out += "400\r\n" + std::string(1024, 'a') + "\r\n";
    return out;
}

std::string HeaderLines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "X-Line-" + std::to_string(i) + ": 1\r\n";
    return out;
}

TEST_F(HostileClients, OversizedRequestsAreRefusedWithoutWaitingForTheirEnd) {
    Serve();
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // The first body never gets its closing chunk, the second is declared but not sent, and the
    // 2000 header lines lack the final blank line. A service that waited for the end of any of
    // these would never answer. The 65 lines do end properly and are refused for their number
    // alone.
    const Case cases[] = {
        {"chunked body past the cap", kTokenHead + "Transfer-Encoding: chunked\r\n\r\n" + Chunks(17 * 1024),
         413},
        {"declared body past the cap", kTokenHead + "Content-Length: 16385\r\n\r\n", 413},
        {"header lines that never end", "GET /healthz HTTP/1.1\r\n" + HeaderLines(2000), 431},
        {"too many header lines", "GET /healthz HTTP/1.1\r\n" + HeaderLines(65) + "\r\n", 431},
        {"not HTTP", "HELLO\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        RawConnection connection(port());
        ASSERT_TRUE(connection.connected());
        connection.Send(c.request);
        const std::string reply = connection.ReadUntilClosed(5s);
        EXPECT_EQ(FirstStatus(reply), c.status) << c.what << ": " << reply.substr(0, 60);
        // A refusal must also end the connection, since the unread rest of a request could
        // otherwise be taken for the next one.
        EXPECT_TRUE(connection.ClosedByPeer()) << c.what;
    }

    // A chunked body within the cap is read whole and answered.
    RawConnection chunked(port());
    const std::string form = TokenForm();
    // The second chunk takes whatever the first leaves, so an odd length works too: 61 bytes split
    // into 30 and 31.
    const size_t half = form.size() / 2;
    auto hex = [](size_t n) {
        char text[24];
        std::snprintf(text, sizeof text, "%zx", n);
        return std::string(text);
    };
    chunked.Send(kTokenHead + "Authorization: " + BasicAuthorization("Strikewell", LiveService::kPassword) +
                 "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + hex(half) + "\r\n" +
                 form.substr(0, half) + "\r\n" + hex(form.size() - half) + "\r\n" + form.substr(half) +
                 "\r\n0\r\n\r\n");
    EXPECT_EQ(FirstStatus(chunked.ReadUntilClosed(5s)), 200);
}

TEST_F(HostileClients, PipelinedRequestsAreAnsweredInOrder) {
    Serve();
    RawConnection connection(port());
    // All four go out in one write. Only the last asks for closing, so the earlier 400 and 404
    // must leave the connection open for the requests behind them.
    connection.Send(
        "GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n"
        "GET /v1/facebookUsers/selectRandom?userCount=0 HTTP/1.1\r\nHost: t\r\n\r\n"
        "HEAD /nothing HTTP/1.1\r\nHost: t\r\n\r\n"
        "GET /nothing HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
    const std::string replies = connection.ReadUntilClosed(5s);
    std::vector<int> statuses;
    for (size_t at = replies.find("HTTP/1.1 "); at != std::string::npos;
         at = replies.find("HTTP/1.1 ", at + 1)) {
        statuses.push_back(FirstStatus(replies.substr(at)));
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 400, 404, 404}));
}

TEST_F(HostileClients, SlowClientsAreCutAtTheHeaderDeadlineWhileOthersAreAnswered) {
    ProfileServer::Limits limits;
    limits.headerDeadline = 1s;
    Serve(limits);
    // More slow clients than the service has threads, each sending a header line now and then.
    std::vector<std::unique_ptr<RawConnection>> slow;
    // Staying one below the per-address limit leaves room for the ordinary client that follows.
    for (int i = 0; i < limits.threads + 8 && i < limits.maxConnectionsPerAddress - 1; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->Send("GET /healthz HTTP/1.1\r\n");
    }
    auto client = live->Client();
    auto answer = client.Get("/healthz");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    const auto start = std::chrono::steady_clock::now();
    size_t cut = 0;
    // Each client sends something about every 200 ms, so a timeout on silence would not catch it;
    // only a deadline for the header as a whole does. The count starts afresh each round, and the
    // loop gives up after 8 seconds.
    for (int line = 0; cut < slow.size() && std::chrono::steady_clock::now() - start < 8s; ++line) {
        std::this_thread::sleep_for(200ms);  // the pace of a slow client
        cut = 0;
        for (auto& c : slow) {
            // A failed send counts as cut too, as the close may be noticed only on writing.
            if (c->ClosedByPeer() || !c->Send("X-Slow-" + std::to_string(line) + ": 1\r\n")) ++cut;
        }
    }
    EXPECT_EQ(cut, slow.size());
}

TEST_F(HostileClients, OneAddressHoldsOnlySoManyConnections) {
    ProfileServer::Limits limits;
    limits.maxConnectionsPerAddress = 3;
    Serve(limits);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawConnection>(port(), "127.0.0.2"));
    RawConnection fourth(port(), "127.0.0.2");
    fourth.Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
    // The extra connection is closed without a single byte of reply, whereas a client from another
    // address is still served.
    EXPECT_EQ(fourth.ReadUntilClosed(5s), "");
    EXPECT_TRUE(fourth.ClosedByPeer());

    RawConnection other(port(), "127.0.0.3");
    other.Send("GET /healthz HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(FirstStatus(other.ReadUntilClosed(5s)), 200);
}

TEST_F(HostileClients, LoginAttemptsCountAgainstTheClientATrustedProxyNames) {
    ProfileServer::Limits limits;
    limits.trustedProxy = "127.0.0.1";
    Serve(limits);
    // Every login carries the same first forwarded address and differs only in the last. Had the
    // first entry or the proxy's own address been counted, the final login would get 429 as well.
    auto login = [&](const std::string& client, const std::string& password) {
        auto c = live->Client();
        auto r =
            c.Post("/oauth/token",
                   {{"Authorization", BasicAuthorization("Strikewell", password)},
                    {"X-Forwarded-For", "198.51.100.1, " + client}},
                   FormBody({{"username", "Strikewell"}, {"password", password}, {"grant_type", "password"}}),
                   "application/x-www-form-urlencoded");
        return r ? r->status : -1;
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login("203.0.113.5", "wrong"), 401);
    EXPECT_EQ(login("203.0.113.5", LiveService::kPassword), 429);
    EXPECT_EQ(login("203.0.113.6", LiveService::kPassword), 200);
}
}  // namespace
