/*
 * Tests the profile service as a real executable, and the demo players and start-up options it
 * relies on. The end-to-end test spawns the program with an environment of its own, finds the port
 * in the log line it prints, sends it HTTP requests and then stops it. The order matters: wait for
 * the serving line, send the requests, call Terminate, and only then search the log, because
 * Terminate reads the rest of it. The other tests call the code directly, with no process or
 * network.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "server/DemoPlayers.h"
#include "server/ServiceOptions.h"
#include "tests/server/ServiceTestSupport.h"

extern char** environ;

namespace {
using nlohmann::json;

// The real executable, its stderr collected through a pipe.
class ServiceProcess {
public:
    // Does not throw: if the pipe or the spawn fails, pid_ stays at -1, Terminate answers -1 and
    // WaitFor finds no line.
    ServiceProcess(const std::vector<std::string>& args, const std::string& passwordVariable) {
        int fds[2];
        // O_CLOEXEC keeps both pipe ends out of the child. The copy that adddup2 puts on
        // descriptor 2 does not inherit the flag, so stderr alone stays connected.
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        std::vector<std::string> argStore = {std::string(PINFALL_BINARY_DIR) + "/bowling-profile-service"};
        argStore.insert(argStore.end(), args.begin(), args.end());
        // argv holds pointers into the strings of argStore, so they are taken only after the last
        // insert; a growing vector could move its strings. The same goes for envStore and envp.
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            // Leaves out a password variable inherited from the shell that runs the tests, so the
            // value added below is the only one the program sees.
            if (std::string(*e).rfind(ServiceOptions::kPasswordVariable, 0) != 0) envStore.emplace_back(*e);
        }
        envStore.push_back(std::string(ServiceOptions::kPasswordVariable) + "=" + passwordVariable);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end, or read() would never report the end of the
        // stream after the child exits.
        close(fds[1]);
        out_ = fds[0];
    }
    ~ServiceProcess() {
        // Reached with a live process when a failed assertion leaves the test early. Terminate
        // sets pid_ to -1, so a process that was already reaped is not signalled again.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // Reads the log until `pattern` matches a line or `seconds` pass; the first group, if any.
    std::optional<std::string> WaitFor(const std::regex& pattern, int seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Scanning starts at the top on each call, so a line read by an earlier call can still
        // match.
        size_t scanned = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            size_t end;
            while ((end = log_.find('\n', scanned)) != std::string::npos) {
                std::smatch m;
                std::string line = log_.substr(scanned, end - scanned);
                scanned = end + 1;
                if (std::regex_search(line, m, pattern)) return m.size() > 1 ? m[1].str() : line;
            }
            // Stops as soon as the stream ends, so a program that dies at start-up does not cost
            // the full wait.
            if (!ReadSome(100)) return std::nullopt;
        }
        return std::nullopt;
    }

    // SIGTERM, then the exit status (bounded wait); the whole log is read to its end.
    int Terminate() {
        if (pid_ <= 0) return -1;  // not running: kill(-1) would signal every process there is
        kill(pid_, SIGTERM);
        // Reads until the program closes stderr, in at most 100 steps of up to 100 ms, about 10 s.
        // This also keeps the program from blocking on a full pipe while it shuts down.
        for (int i = 0; i < 100 && ReadSome(100);) ++i;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // Death by a signal gives 128 plus its number, as shells do: 143 for an unhandled SIGTERM.
        // An exit status of 0 therefore shows that the program caught the signal and ended by
        // itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int Wait() {
        if (pid_ <= 0) return -1;
        for (int i = 0; i < 100 && ReadSome(100);) ++i;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& log() const { return log_; }

private:
    // False at the end of the stream.
    bool ReadSome(int millis) {
        pollfd p{out_, POLLIN, 0};
        // Silence is not the end of the stream, so a time-out returns true and the caller's own
        // limit decides when to stop.
        if (poll(&p, 1, millis) <= 0) return true;
        char buffer[4096];
        ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        log_.append(buffer, n);
        return true;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    std::string log_;
};

// The password travels twice, in the Basic header and in the form, so a wrong one is wrong in both
// places.
httplib::Result Token(httplib::Client& c, const std::string& password) {
    return c.Post("/oauth/token", {{"Authorization", BasicAuthorization("Strikewell", password)}},
                  FormBody({{"username", "Strikewell"}, {"password", password}, {"grant_type", "password"}}),
                  "application/x-www-form-urlencoded");
}

// The shipped program, end to end: demo players, the four requests, a clean stop on SIGTERM, and
// a log that holds neither the password nor a token, whatever the requests carried.
TEST(ServiceProgram, AnswersTheGameAndKeepsSecretsOutOfItsLog) {
    // Declared outside the block below, so the folder and its register outlive the first process
    // and the second can start on them.
    TempDir dir;
    const std::string password = "C0FFEE00C0FFEE00C0FFEE00C0FFEE00";
    std::string token;
    {
        // Port 0 lets the system choose, which is why the port has to be read from the log.
        // --access-log makes the program log its requests, so there is something to search for
        // secrets.
        ServiceProcess service(
            {"--listen", "127.0.0.1:0", "--data-dir", dir.path(), "--demo", "50", "--access-log"}, password);
        auto port = service.WaitFor(std::regex("serving on 127\\.0\\.0\\.1:(\\d+)"), 20);
        ASSERT_TRUE(port) << service.log();
        httplib::Client c("127.0.0.1", std::stoi(*port));
        c.set_read_timeout(5);

        // The wrong password contains the right one, so logging even the refused attempt would
        // trip the search below. The spoilt token further down works the same way.
        auto wrong = Token(c, password + "1");
        ASSERT_TRUE(wrong);
        EXPECT_EQ(wrong->status, 401);
        auto ok = Token(c, password);
        ASSERT_TRUE(ok);
        ASSERT_EQ(ok->status, 200);
        token = json::parse(ok->body)["access_token"];
        auto up = c.Post("/api_v1/facebookUsers/insertOrUpdate", {{"Authorization", "Bearer " + token}},
                         FormBody({{"facebookid", "4242"}, {"username", "Ünal"}}),
                         "application/x-www-form-urlencoded");
        ASSERT_TRUE(up);
        EXPECT_EQ(up->status, 200);
        auto bad =
            c.Post("/api_v1/facebookUsers/insertOrUpdate", {{"Authorization", "Bearer " + token + "x"}},
                   FormBody({{"facebookid", "1"}, {"username", "x"}}), "application/x-www-form-urlencoded");
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 401);

        auto random = c.Get("/v1/facebookUsers/selectRandom?userCount=7");
        ASSERT_TRUE(random);
        ASSERT_EQ(random->status, 200);
        auto users = json::parse(random->body)["data"]["resultObject"];
        EXPECT_EQ(users.size(), 7u);
        auto picture = c.Get("/" + users[0]["facebookId"].get<std::string>() + "/picture?type=normal");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        // A PNG file starts with one non-text byte and then the letters PNG.
        EXPECT_EQ(picture->body.substr(1, 3), "PNG");
        // Comes before the log checks, because it collects what the program wrote up to its end.
        EXPECT_EQ(service.Terminate(), 0);
        EXPECT_EQ(service.log().find(password), std::string::npos) << service.log();
        EXPECT_EQ(service.log().find(token), std::string::npos) << service.log();
        // Shows that requests really were logged, so the two searches above did not pass on an
        // empty log.
        EXPECT_NE(service.log().find("POST /oauth/token 401"), std::string::npos) << service.log();
    }
    // A restart on the same folder keeps the register and adds no second set of demo players.
    ServiceProcess again({"--listen", "127.0.0.1:0", "--data-dir", dir.path(), "--demo", "50"}, password);
    auto port = again.WaitFor(std::regex("serving on 127\\.0\\.0\\.1:(\\d+)"), 20);
    ASSERT_TRUE(port) << again.log();
    httplib::Client c("127.0.0.1", std::stoi(*port));
    c.set_read_timeout(5);
    auto all = c.Get("/v1/facebookUsers/selectRandom?userCount=50");
    ASSERT_TRUE(all);
    auto users = json::parse(all->body)["data"]["resultObject"];
    EXPECT_EQ(users.size(), 50u);
    EXPECT_EQ(again.Terminate(), 0);
}

TEST(DemoPlayers, DistinctIdsAndNamesFromManyScripts) {
    auto players = DemoPlayers::Make(1000);
    std::set<std::string> ids;
    int nonAscii = 0;
    for (const auto& p : players) {
        ids.insert(p.facebookId);
        EXPECT_TRUE(ProfileService::IsCleanText(p.facebookId, ProfileService::kMaxIdBytes)) << p.facebookId;
        EXPECT_TRUE(ProfileService::IsCleanText(p.username, ProfileService::kMaxNameBytes)) << p.username;
        // Counts names with at least one byte above 127, which in UTF-8 means a letter outside
        // ASCII. Each name adds at most 1, so the bounds below ask for a real mix among the 1000.
        nonAscii += std::any_of(p.username.begin(), p.username.end(), [](char c) { return c & 0x80; });
    }
    // The set drops duplicates, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(ids.size(), players.size());
    EXPECT_GT(nonAscii, 300);
    EXPECT_LT(nonAscii, 900);
}

TEST(ServiceOptions, WithoutAPasswordOneIsMadeInTheDataFolderAndKept) {
    TempDir dir;
    std::string first, second, path, error;
    ASSERT_TRUE(ServiceOptions::LoadOrMakePassword(dir.path(), first, path, error)) << error;
    EXPECT_EQ(first.size(), 32u);
    // Comparing all permission bits demands exactly 0600: the owner may read and write, and group
    // and others get nothing.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(ServiceOptions::LoadOrMakePassword(dir.path(), second, path, error)) << error;
    // The second call must find the password the first one stored; a fresh one would lock out
    // clients set up with the old.
    EXPECT_EQ(second, first);
}

TEST(ServiceOptions, CommandLines) {
    TempDir dir;
    std::string file = dir.path() + "/pw";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Parse reads it. The line break must not become part of the password.
    std::ofstream(file) << "FILEPASSWORD\n";
    struct Case {
        std::vector<const char*> args;
        const char* environment;
        bool ok;
        std::string host;
        int port;
        std::string password;
    };
    // The file wins over the environment, and the brackets around an IPv6 host are removed. 65536
    // is one above the highest port. Basic authorization splits name and password at the first
    // colon, so an account name cannot hold one. An unset variable (nullptr) is accepted and
    // leaves the password empty, while one that holds only a line break is refused.
    const Case cases[] = {
        {{}, "ENVPASSWORD", true, "127.0.0.1", 8480, "ENVPASSWORD"},
        {{"--listen", "0.0.0.0:9000"}, "P", true, "0.0.0.0", 9000, "P"},
        {{"--listen", "[::1]:0"}, "P", true, "::1", 0, "P"},
        {{"--password-file", file.c_str()}, "ENVPASSWORD", true, "127.0.0.1", 8480, "FILEPASSWORD"},
        {{"--listen", "127.0.0.1"}, "P", false, "", 0, ""},
        {{"--listen", "127.0.0.1:65536"}, "P", false, "", 0, ""},
        {{"--demo", "-3"}, "P", false, "", 0, ""},
        {{"--demo"}, "P", false, "", 0, ""},
        {{"--account", "a:b"}, "P", false, "", 0, ""},
        {{"--password-file", "/nonexistent/pw"}, "P", false, "", 0, ""},
        {{"--bogus"}, "P", false, "", 0, ""},
        {{}, nullptr, true, "127.0.0.1", 8480, ""},
        {{}, "\n", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"bowling-profile-service"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string error;
        auto o = ServiceOptions::Parse(static_cast<int>(argv.size()), argv.data(), c.environment, error);
        std::string what = c.args.empty() ? "(none)" : c.args[0];
        // Stops the test on a mismatch, so the checks after the `continue` read the options only
        // when there are some.
        ASSERT_EQ(o.has_value(), c.ok) << what << ": " << error;
        if (!o) {
            // A refusal must say why; an empty message would leave the user with nothing to go on.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->listenHost, c.host) << what;
        EXPECT_EQ(o->listenPort, c.port) << what;
        EXPECT_EQ(o->accountPassword, c.password) << what;
    }
}
}  // namespace
