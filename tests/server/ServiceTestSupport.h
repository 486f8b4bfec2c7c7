#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/ProfileServer.h"
#include "server/ProfileService.h"
#include "server/UserStore.h"

// A fresh folder under the system's temporary folder, deleted with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The throwaway PostgreSQL cluster of this test process, started on first use and stopped at exit.
// `url` is empty when the machine has no PostgreSQL server binaries (the test then skips); any
// other failure to start is a test failure, reported in `error`.
struct PostgresCluster {
    std::string url;
    std::string error;
    static PostgresCluster& Shared();
};

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend b);

// Opens an empty store on `backend`: an SQLite file in `dir`, or a fresh database in the shared
// cluster (so tests of one process never see each other's rows). Null with a gtest failure or
// skip already recorded.
std::unique_ptr<UserStore> OpenEmptyStore(Backend backend, const TempDir& dir, std::string* url = nullptr);

// A whole service over a store, with a clock the test moves, on an ephemeral loopback port.
struct LiveService {
    static constexpr const char* kPassword = "0123456789ABCDEF0123456789ABCDEF";

    explicit LiveService(UserStore& store, ProfileServer::Limits limits = {});
    ~LiveService();

    std::atomic<int64_t> now{1'700'000'000};
    ProfileService service;
    ProfileServer server;
    std::string base;  // "http://127.0.0.1:PORT"

    httplib::Client Client() const;
};

// The account's Basic value, as the game sends it.
std::string BasicAuthorization(const std::string& name, const std::string& password);

// A form body the way a browser or curl encodes it.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

// A request as the socket layer would hand it to the service.
httplib::Request MakeRequest(const std::string& method, const std::string& target,
                             const httplib::Headers& headers = {}, const std::string& body = "");

// A bare loopback connection, for requests no well-behaved client sends. `from` picks the local
// address (any 127.x.y.z), so one test can be several clients.
class RawConnection {
public:
    explicit RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the service has closed or reset the connection.
    bool Send(const std::string& bytes);
    // Everything that arrives until the service closes the connection or `timeout` passes.
    std::string ReadUntilClosed(std::chrono::milliseconds timeout);
    // Whether the service has closed the connection (reads what is pending without waiting).
    bool ClosedByPeer();

private:
    int fd_ = -1;
    bool closed_ = false;
};

// The status of the first reply in `bytes` ("HTTP/1.1 413 ..."), -1 when there is none.
int FirstStatus(const std::string& bytes);
