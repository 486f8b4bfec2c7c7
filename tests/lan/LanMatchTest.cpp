#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two copies of the real program play one whole match: the host creates the room, the guest finds
// it and joins, each bot throws on its own turn, and both must print the same throws, cards and
// winner and exit 0.
class LanMatchTest : public ::testing::Test {
protected:
    struct Run {
        pid_t pid = -1;
        std::string out;
        int status = -1;
    };

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pinfall-lan-match-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Starts `prefix` + the program with `args`, its standard output to a file.
    Run Start(const std::string& name, std::vector<std::string> prefix,
              const std::vector<std::string>& args) {
        Run r;
        r.out = (dir_ / (name + ".out")).string();
        const std::string data = (dir_ / name).string();
        std::vector<std::string> argv = std::move(prefix);
        argv.push_back(std::string(PINFALL_BINARY_DIR) + "/bowling");
        for (const auto& a : {"--headless", "--data-dir"}) argv.push_back(a);
        argv.push_back(data);
        argv.insert(argv.end(), args.begin(), args.end());
        r.pid = fork();
        if (r.pid == 0) {
            freopen(r.out.c_str(), "w", stdout);
            freopen("/dev/null", "w", stderr);
            std::vector<char*> c;
            for (auto& a : argv) c.push_back(a.data());
            c.push_back(nullptr);
            execvp(c[0], c.data());
            _exit(127);
        }
        return r;
    }
    // Waits (bounded) for the process; a run past the bound is ended and fails.
    static void Wait(Run& r, int seconds) {
        // A fork that failed left no process: kill(-1) would signal every process there is.
        if (r.pid <= 0) {
            r.status = -1;
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(r.pid, &r.status, WNOHANG) == r.pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(r.pid, SIGKILL);
        waitpid(r.pid, &r.status, 0);
        r.status = -1;
    }
    static std::vector<std::string> Lines(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // The transcript without the guest's room line.
    static std::vector<std::string> Match(const std::vector<std::string>& lines) {
        std::vector<std::string> m;
        for (const auto& l : lines)
            if (l.rfind("room: ", 0) != 0) m.push_back(l);
        return m;
    }
    static int FreePort(int type) {
        const int fd = socket(AF_INET, type, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }

    void PlayAndCompare(std::vector<std::string> hostPrefix, std::vector<std::string> guestPrefix,
                        const std::vector<std::string>& sets, const std::string& hostAddress) {
        std::vector<std::string> common;
        for (const auto& s : sets) common.insert(common.end(), {"--set", s});
        auto args = [&](const char* mode, const char* seed) {
            std::vector<std::string> a = {"--autoplay", mode, "--room", "Friday 七", "--seed", seed};
            a.insert(a.end(), common.begin(), common.end());
            return a;
        };
        Run host = Start("host", std::move(hostPrefix), args("lan-host", "11"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Run guest = Start("guest", std::move(guestPrefix), args("lan-join", "12"));
        Wait(guest, 240);
        Wait(host, 60);
        const auto h = Lines(host.out), g = Lines(guest.out);
        ASSERT_TRUE(WIFEXITED(host.status) && WEXITSTATUS(host.status) == 0) << "host status " << host.status;
        ASSERT_TRUE(WIFEXITED(guest.status) && WEXITSTATUS(guest.status) == 0)
            << "guest status " << guest.status;
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.front(), "room: Friday 七 " + hostAddress);
        EXPECT_EQ(Match(h), Match(g));
        ASSERT_FALSE(h.empty());
        EXPECT_TRUE(h.back() == "winner: 1" || h.back() == "winner: 2") << h.back();
        int throws = 0, cards = 0;
        for (const auto& l : h) {
            throws += l.rfind("throw ", 0) == 0;
            cards += l.rfind("side ", 0) == 0;
        }
        EXPECT_GE(throws, 10);  // five frames a side, at least one ball each
        EXPECT_EQ(cards, 10);
    }

    std::filesystem::path dir_;
};

TEST_F(LanMatchTest, TwoProgramsOnLoopback) {
    PlayAndCompare({}, {},
                   {"lan.broadcast=127.255.255.255", "lan.tcpPort=" + std::to_string(FreePort(SOCK_STREAM)),
                    "lan.udpPort=" + std::to_string(FreePort(SOCK_DGRAM))},
                   "127.0.0.1");
}

// Two network namespaces joined by a veth pair, each with its address, its link up and a default
// route through it, so the limited broadcast of the real default settings reaches the other side
// and nothing else.
class Namespaces {
public:
    Namespaces() {
        const std::string id = std::to_string(getpid() % 100000);
        a = "pfa" + id;
        b = "pfb" + id;
        ok = Sh("ip netns add " + a) && Sh("ip netns add " + b) &&
             Sh("ip link add va" + id + " netns " + a + " type veth peer name vb" + id + " netns " + b) &&
             Sh(In(a) + "ip addr add 10.201.7.1/24 dev va" + id) &&
             Sh(In(b) + "ip addr add 10.201.7.2/24 dev vb" + id) &&
             Sh(In(a) + "ip link set va" + id + " up") && Sh(In(b) + "ip link set vb" + id + " up") &&
             Sh(In(a) + "ip link set lo up") && Sh(In(b) + "ip link set lo up") &&
             Sh(In(a) + "ip route add default via 10.201.7.2 dev va" + id) &&
             Sh(In(b) + "ip route add default via 10.201.7.1 dev vb" + id);
    }
    ~Namespaces() {
        Sh("ip netns del " + a);
        Sh("ip netns del " + b);
    }
    static std::string In(const std::string& ns) { return "ip netns exec " + ns + " "; }
    static bool Sh(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

    std::string a, b;
    bool ok = false;
};

TEST_F(LanMatchTest, TwoProgramsInTwoNetworkNamespaces) {
    if (geteuid() != 0) GTEST_SKIP() << "network namespaces need root";
    Namespaces ns;
    if (!ns.ok) GTEST_SKIP() << "network namespaces cannot be made here";
    // The real default ports and the limited broadcast address.
    PlayAndCompare({"ip", "netns", "exec", ns.a}, {"ip", "netns", "exec", ns.b}, {}, "10.201.7.1");
}

}  // namespace
