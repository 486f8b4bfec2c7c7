#include "tests/server/ServiceTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "server/ServiceLog.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "pinfall-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {
std::string Script() {
    return std::string(PINFALL_SOURCE_DIR) + "/tools/pg-temp-cluster.sh";
}

bool HasPostgresBinaries() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        if (fs::exists(entry.path() / "bin" / "initdb")) return true;
    }
    return false;
}

std::string Run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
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
    static ClusterOwner owner = [] {
        ClusterOwner o;
        if (!HasPostgresBinaries()) return o;
        // Under /tmp so that the postgres user can reach it when the tests run as root.
        char pattern[] = "/tmp/pinfall-pg-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            o.cluster.error = "cannot create the cluster folder";
            return o;
        }
        o.dir = pattern;
        int status = 0;
        std::string out =
            Run(Script() + " start '" + o.dir + "' " + std::to_string(getpid()) + " 2>&1", status);
        if (status != 0) {
            o.cluster.error = "the cluster did not start: " + out;
            return o;
        }
        while (!out.empty() && out.back() == '\n') out.pop_back();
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
        if (!cluster.error.empty()) {
            ADD_FAILURE() << cluster.error;
            return nullptr;
        }
        if (cluster.url.empty()) {
            [] { GTEST_SKIP() << "no PostgreSQL server binaries on this machine"; }();
            return nullptr;
        }
        // One database per store: the cluster is shared by the tests of this process.
        static int serial = 0;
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
        storeUrl.replace(storeUrl.find("/postgres?"), 9, "/" + name);
    }
    if (url) *url = storeUrl;
    auto store = UserStore::Open(storeUrl, dir.path(), 4, error);
    if (!store) ADD_FAILURE() << error;
    return store;
}

LiveService::LiveService(UserStore& store)
    : service(
          store,
          [] {
              ProfileService::Config c;
              c.accountPassword = kPassword;
              return c;
          }(),
          [this] { return now.load(); }),
      server(service, 0) {  // no idle connections, so that stopping never waits for one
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
    req.path = target.substr(0, q);
    if (q != std::string::npos) {
        httplib::detail::parse_query_text(target.substr(q + 1), req.params);
    }
    req.headers = headers;
    req.body = body;
    return req;
}
