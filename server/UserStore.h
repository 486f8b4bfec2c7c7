#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct UserRecord {
    std::string facebookId;
    std::string username;
};

// Where the service keeps its players and its live tokens. Two backends share one schema: SQLite
// (one file, the default) and PostgreSQL (any number of service processes on one database). Every
// statement that carries a value is a prepared statement with bound parameters. A nullopt or false
// result means the database failed; the backend has logged why.
class UserStore {
public:
    virtual ~UserStore();

    bool InsertOrUpdate(const std::string& facebookId, const std::string& username, int64_t now);
    virtual std::optional<int64_t> CountUsers() = 0;

    // Up to `count` distinct users in random order. `uniform` draws from [0, 1). Each user is an
    // independent uniform draw, drawn ahead in batches by a thread of the store's own; a draw is
    // used for at most kPickLifetime, so a player registered by another process shows up within
    // that time.
    using Uniform = double (*)();
    std::optional<std::vector<UserRecord>> SelectRandom(int count, Uniform uniform);
    static constexpr std::chrono::milliseconds kPickLifetime{1000};

    virtual bool SaveToken(const std::string& tokenHash, int64_t expiresAt) = 0;
    // Whether a token with this hash exists and expires after `now`.
    virtual std::optional<bool> TokenIsLive(const std::string& tokenHash, int64_t now) = 0;
    virtual bool DeleteExpiredTokens(int64_t now) = 0;

    virtual bool Ping() = 0;

    // "postgresql://..." or "postgres://..." opens PostgreSQL; "sqlite:PATH" or an empty URL (the
    // file profiles.db in `dataDir`) opens SQLite. `connections` caps the connections held open.
    static std::unique_ptr<UserStore> Open(const std::string& url, const std::string& dataDir,
                                           int connections, std::string& error);

protected:
    // Ends the drawing ahead. Each backend calls it first in its destructor, since the drawing
    // thread runs the backend's own statements.
    void StopDrawing();

    // How many random users one database trip fetches at the least; under load the batch grows,
    // up to kMaxPickBatch, so that it lasts while the next one is drawn.
    virtual int PickBatch() const = 0;
    static constexpr size_t kMaxPickBatch = 4096;
    virtual bool StoreUser(const std::string& facebookId, const std::string& username, int64_t now) = 0;
    // Users are numbered densely from 1; for each fraction, `users` gets the first user whose
    // number is at least floor(fraction * highest number) + 1. It stays empty when there are no users.
    virtual bool UsersFrom(const std::vector<double>& fractions, std::vector<UserRecord>& users) = 0;
    // Up to `count` users in the database's own random order (used for small tables).
    virtual std::optional<std::vector<UserRecord>> ShuffledUsers(int count) = 0;

private:
    // One random user from the batch this thread draws from, waiting for the drawing thread when
    // the batch is used up or too old. False when the database failed; `user` stays empty when
    // there are no users.
    bool NextPick(Uniform uniform, std::optional<UserRecord>& user);
    // The drawing thread: it draws a batch for every shard that asks for one.
    void DrawAhead();

    // Random users drawn ahead. Request threads spread over several shards, each with its own
    // batch and lock, so that they do not queue on one lock.
    struct PickShard {
        std::mutex mutex;
        std::condition_variable drawn;                  // a batch came, or a draw failed or found no users
        std::vector<UserRecord> picks;                  // used from the back
        std::chrono::steady_clock::time_point drawnAt;  // when the oldest of `picks` was drawn
        size_t batch = 0;
        bool wanted = false;        // the drawing thread owes this shard a batch
        Uniform uniform = nullptr;  // what that batch is drawn with
        uint64_t draws = 0;         // batches drawn, found empty or failed
        bool lastFailed = false;
        bool lastEmpty = false;  // the last draw found no users at all
        uint64_t changes = 0;    // users this process changed, which void a draw under way
    };
    static constexpr size_t kPickShards = 8;
    std::array<PickShard, kPickShards> shards_;

    std::once_flag drawerStarted_;
    std::thread drawer_;
    std::mutex drawerMutex_;
    std::condition_variable drawerCalled_;
    bool drawerWanted_ = false;
    bool stopDrawing_ = false;
};
