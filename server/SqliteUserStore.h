#pragma once
#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/UserStore.h"

struct SqliteConnection;

// The embedded backend: one SQLite file in write-ahead-log mode, so readers on several connections
// never wait for each other or for a writer.
class SqliteUserStore : public UserStore {
public:
    static std::unique_ptr<SqliteUserStore> Open(const std::string& path, int connections,
                                                 std::string& error);
    ~SqliteUserStore() override;

    std::optional<int64_t> CountUsers() override;
    bool SaveToken(const std::string& tokenHash, int64_t expiresAt) override;
    std::optional<bool> TokenIsLive(const std::string& tokenHash, int64_t now) override;
    bool DeleteExpiredTokens(int64_t now) override;
    bool Ping() override;

protected:
    // A lookup costs no round trip, but each takes a pooled connection and the file's read lock:
    // drawing ahead spares most of them.
    int PickBatch() const override { return 16; }
    bool StoreUser(const std::string& facebookId, const std::string& username, int64_t now) override;
    bool UsersFrom(const std::vector<double>& fractions, std::vector<UserRecord>& users) override;
    std::optional<std::vector<UserRecord>> ShuffledUsers(int count) override;

private:
    SqliteUserStore(const std::string& path, int connections);
    std::string path_;
    ConnectionPool<SqliteConnection> pool_;
};
