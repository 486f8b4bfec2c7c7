/*
 * Gives the server tests disposable surroundings: temporary folders, an empty SQLite or PostgreSQL
 * store, a running HTTP service, and ways to reach it by client, hand-built request or raw socket.
 * PostgreSQL stores share one cluster, started by the first test that asks for one and stopped
 * when the process destroys its static objects. Opening a store records its own failure or skip in
 * gtest and returns null, so callers check the pointer before going on. The folder and the store
 * have to stay alive while a service uses them.
 */
#include "tests/server/ServiceTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "server/ServiceLog.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "pinfall-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    fs::remove_all(path_, ec);
}

namespace {
std::string Script() {
    return std::string(PINFALL_SOURCE_DIR) + "/tools/pg-temp-cluster.sh";
}

bool HasPostgresBinaries() {
    std::error_code ec;
    // A missing folder only sets ec and gives an empty range, so the answer is then false.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        if (fs::exists(entry.path() / "bin" / "initdb")) return true;
    }
    return false;
}

std::string Run(const std::string& command, int& status) {
    std::string out;
    // popen captures standard output alone; callers append 2>&1 to get error text into the result.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // This is a wait status, not the plain exit code, so compare it with zero only.
    status = pclose(pipe);
    return out;
}

struct ClusterOwner {
    PostgresCluster cluster;
    std::string dir;
    ~ClusterOwner() {
        if (dir.empty()) return;
        int status = 0;
        Run(Script() + " stop '" + dir + "' 2>&1", status);
    }
};
}  // namespace

PostgresCluster& PostgresCluster::Shared() {
    // The static is initialised once, so a failed start is remembered too and not tried again by
    // later tests.
    static ClusterOwner owner = [] {
        ClusterOwner o;
        if (!HasPostgresBinaries()) return o;
        // Under /tmp so that the postgres user can reach it when the tests run as root.
        char pattern[] = "/tmp/pinfall-pg-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            o.cluster.error = "cannot create the cluster folder";
            return o;
        }
        // Set before the start command runs, so that a start failing halfway is still followed by
        // a stop at exit.
        o.dir = pattern;
        int status = 0;
        std::string out =
            Run(Script() + " start '" + o.dir + "' " + std::to_string(getpid()) + " 2>&1", status);
        if (status != 0) {
            o.cluster.error = "the cluster did not start: " + out;
            return o;
        }
        while (!out.empty() && out.back() == '\n') out.pop_back();
        // The script's whole output becomes the URL, standard error included, so a successful
        // start must print nothing else.
        o.cluster.url = out;
        return o;
    }();
    return owner.cluster;
}

std::string BackendName(Backend b) {
    return b == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::unique_ptr<UserStore> OpenEmptyStore(Backend backend, const TempDir& dir, std::string* url) {
    ServiceLog::SetEcho(false);
    std::string error;
    std::string storeUrl;
    if (backend == Backend::Sqlite) {
        storeUrl = "sqlite:" + dir.path() + "/profiles.db";
    } else {
        auto& cluster = PostgresCluster::Shared();
        // Checked before the URL, which is empty after a failed start as well; the other order
        // would turn failures into skips.
        if (!cluster.error.empty()) {
            ADD_FAILURE() << cluster.error;
            return nullptr;
        }
        if (cluster.url.empty()) {
            // GTEST_SKIP returns from the enclosing function without a value, so it needs a void
            // lambda here.
            [] { GTEST_SKIP() << "no PostgreSQL server binaries on this machine"; }();
            return nullptr;
        }
        // One database per store: the cluster is shared by the tests of this process.
        static int serial = 0;
        // In process 4321 the second store gets the database t4321_2.
        std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++serial);
        int status = 0;
        std::string psql = cluster.url;  // the URL carries the socket folder and user
        std::string out =
            Run("psql -q -v ON_ERROR_STOP=1 '" + psql + "' -c 'CREATE DATABASE " + name + "' 2>&1", status);
        if (status != 0) {
            ADD_FAILURE() << "cannot create a database: " << out;
            return nullptr;
        }
        storeUrl = cluster.url;
        // Swaps the nine characters of "/postgres" and keeps the query: "/postgres?x" becomes
        // "/t4321_2?x". A URL without that part makes replace throw, as find then returns npos.
        storeUrl.replace(storeUrl.find("/postgres?"), 9, "/" + name);
    }
    if (url) *url = storeUrl;
    auto store = UserStore::Open(storeUrl, dir.path(), 4, error);
    if (!store) ADD_FAILURE() << error;
    return store;
}

// The clock lambda reads `now` through `this`. Members are built in declaration order, so `now`
// must stay ahead of `service`, and `service` ahead of `server`.
LiveService::LiveService(UserStore& store, ProfileServer::Limits limits)
    : service(
          store,
          [] {
              ProfileService::Config c;
              c.accountPassword = kPassword;
              return c;
          }(),
          [this] { return now.load(); }),
      server(service, std::move(limits)) {
    // Port 0 lets the system pick a free port, so the real number is known only after Start.
    if (!server.Start("127.0.0.1", 0)) ADD_FAILURE() << "the service did not start";
    base = "http://127.0.0.1:" + std::to_string(server.port());
}

LiveService::~LiveService() {
    server.Stop();
}

httplib::Client LiveService::Client() const {
    httplib::Client c(base);
    c.set_connection_timeout(5);
    c.set_read_timeout(5);
    c.set_write_timeout(5);
    return c;
}

std::string BasicAuthorization(const std::string& name, const std::string& password) {
    std::string plain = name + ":" + password;
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // NUL. Five bytes need 4 * 2 + 1 = 9; the call returns 8, and the resize drops the NUL.
    std::string encoded(4 * ((plain.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    encoded.resize(n);
    return "Basic " + encoded;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(name) + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

httplib::Request MakeRequest(const std::string& method, const std::string& target,
                             const httplib::Headers& headers, const std::string& body) {
    httplib::Request req;
    req.method = method;
    req.target = target;
    size_t q = target.find('?');
    // Without a '?', q is npos and the whole target is the path. Only query fields go into params;
    // a form in the body stays unparsed.
    req.path = target.substr(0, q);
    if (q != std::string::npos) {
        httplib::detail::parse_query_text(target.substr(q + 1), req.params);
    }
    req.headers = headers;
    req.body = body;
    return req;
}

RawConnection::RawConnection(int port, const std::string& from) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    // The local port is left at zero: bind fixes the source address and the system picks the port.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
        // SIGPIPE. A partial send resumes at the first unsent byte.
        ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds timeout) {
    std::string got;
    // One deadline covers the whole loop, so a slow trickle of bytes cannot extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fd_ >= 0 && !closed_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        // A negative timeout would make poll wait forever, hence the floor of 0. Running out of
        // time leaves closed_ false.
        if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0) break;
        char buffer[4096];
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;
            break;
        }
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

bool RawConnection::ClosedByPeer() {
    // Pending bytes are thrown away here, so read a reply that matters first.
    ReadUntilClosed(std::chrono::milliseconds(0));
    return closed_;
}

int FirstStatus(const std::string& bytes) {
    // Twelve characters just reach the end of the status: in "HTTP/1.1 413" it takes up positions
    // 9 to 11.
    if (bytes.rfind("HTTP/1.", 0) != 0 || bytes.size() < 12) return -1;
    return std::atoi(bytes.substr(9, 3).c_str());
}
