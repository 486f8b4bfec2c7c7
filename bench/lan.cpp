// The LAN match stream on loopback. Round trip: a message written by the other phone until its
// effect is in the hand-over the main thread takes at its physics step, against a bare TCP echo of
// the same bytes. Read path: messages a second through the game's reader and dispatcher, against a
// bare reader that only counts terminators.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/GlobalVariable.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"
#include "lan/GameMgr.h"
#include "lan/LocalNetManager.h"
#include "lan/MatchHandover.h"

namespace {
const std::string kScore = R"({"id":6,"x":"4","y":"2","z":null}|)";

int Connect(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

void SendAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The game hosting, with the other phone connected by a plain socket.
struct Hosted {
    int peer = -1;
    Hosted() {
        Debug::SetEcho(false);
        GlobalVariable::ResetToStartValues();
        Settings::ApplyOverride("lan.tcpPort=0");
        Settings::ApplyOverride("lan.udpPort=0");
        Settings::ApplyOverride("lan.broadcast=127.255.255.255");
        GameMgr::GetInstance().SetPlayType(PlayType::Guest);
        LocalNetManager::GetInstance().StartServer();
        peer = Connect(LocalNetManager::GetInstance().ListeningPort());
        while (!LocalNetManager::GetInstance().IsConnected()) std::this_thread::yield();
        MatchHandover::GetInstance().Open();
    }
    ~Hosted() {
        close(peer);
        LocalNetManager::GetInstance().CloseServer();
        MatchHandover::GetInstance().Close();
    }
};

// A bare TCP connection on loopback: its two ends.
struct TcpPair {
    int client = -1, server = -1;
    TcpPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listener, 1);
        socklen_t len = sizeof a;
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        client = Connect(ntohs(a.sin_port));
        server = accept(listener, nullptr, nullptr);
        const int yes = 1;
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        close(listener);
    }
    ~TcpPair() {
        close(client);
        close(server);
    }
};

// One thread writes back what it reads.
struct Echo {
    TcpPair pair;
    std::thread thread;
    Echo() {
        thread = std::thread([this] {
            char buf[1024];
            for (ssize_t n; (n = recv(pair.server, buf, sizeof buf, 0)) > 0;)
                SendAll(pair.server, std::string(buf, static_cast<size_t>(n)));
        });
    }
    ~Echo() {
        shutdown(pair.client, SHUT_RDWR);
        thread.join();
    }
};

void BM_LanMessageToMainThread(benchmark::State& state) {
    Hosted h;
    for (auto _ : state) {
        SendAll(h.peer, kScore);
        while (MatchHandover::GetInstance().Take().scores.empty()) {
        }
    }
}
BENCHMARK(BM_LanMessageToMainThread)->UseRealTime();

void BM_BareTcpEcho(benchmark::State& state) {
    Echo e;
    char buf[256];
    for (auto _ : state) {
        SendAll(e.pair.client, kScore);
        for (size_t got = 0; got < kScore.size();)
            got += static_cast<size_t>(recv(e.pair.client, buf, sizeof buf, 0));
    }
}
BENCHMARK(BM_BareTcpEcho)->UseRealTime();

// A burst of messages; the last one turns the turn index to 2, which ends the wait.
void BM_LanReadPath(benchmark::State& state) {
    Hosted h;
    const int n = static_cast<int>(state.range(0));
    std::string burst;
    for (int i = 0; i + 1 < n; ++i) burst += R"({"id":11,"x":"1","y":null,"z":null}|)";
    burst += R"({"id":11,"x":"2","y":null,"z":null}|)";
    for (auto _ : state) {
        GlobalVariable::lanPlayerCurrnetIndex = 1;
        SendAll(h.peer, burst);
        while (GlobalVariable::lanPlayerCurrnetIndex != 2) {
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LanReadPath)->Arg(10000)->UseRealTime();

void BM_BareTcpRead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string burst;
    for (int i = 0; i < n; ++i) burst += R"({"id":11,"x":"1","y":null,"z":null}|)";
    TcpPair pair;
    std::atomic<long> bars{0};
    std::thread reader([&] {
        char buf[1024];
        for (ssize_t got; (got = recv(pair.server, buf, sizeof buf, 0)) > 0;)
            for (ssize_t i = 0; i < got; ++i) bars += buf[i] == '|';
    });
    long expected = 0;
    for (auto _ : state) {
        expected += n;
        SendAll(pair.client, burst);
        while (bars < expected) {
        }
    }
    shutdown(pair.client, SHUT_RDWR);
    reader.join();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareTcpRead)->Arg(10000)->UseRealTime();
}  // namespace
