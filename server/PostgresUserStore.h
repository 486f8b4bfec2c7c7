#pragma once
#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/UserStore.h"

struct PostgresConnection;

// The shared backend: any number of service processes on one PostgreSQL database. Tokens live in
// the database too, so a token issued by one process is honoured by every other.
class PostgresUserStore : public UserStore {
public:
    // `url` is a libpq connection URI; it may hold a password, so it is never logged.
    static std::unique_ptr<PostgresUserStore> Open(const std::string& url, int connections,
                                                   std::string& error);
    ~PostgresUserStore() override;

    std::optional<int64_t> CountUsers() override;
    bool SaveToken(const std::string& tokenHash, int64_t expiresAt) override;
    std::optional<bool> TokenIsLive(const std::string& tokenHash, int64_t now) override;
    bool DeleteExpiredTokens(int64_t now) override;
    bool Ping() override;

protected:
    // One round trip costs far more than its lookups: it fetches draws for many requests.
    int PickBatch() const override { return 32; }
    bool StoreUser(const std::string& facebookId, const std::string& username, int64_t now) override;
    bool UsersFrom(const std::vector<double>& fractions, std::vector<UserRecord>& users) override;
    std::optional<std::vector<UserRecord>> ShuffledUsers(int count) override;

private:
    PostgresUserStore(const std::string& url, int connections);
    std::string url_;
    ConnectionPool<PostgresConnection> pool_;
};
