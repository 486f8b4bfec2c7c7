/*
 * Keeps users and live tokens in one SQLite file through a pool of connections that carry their
 * statements already prepared. Opening the store makes the first connection, which creates the
 * file, switches it to write-ahead logging and builds the schema; connections the pool opens later
 * rely on that work. A query borrows a connection, takes a prepared statement, binds, steps and
 * resets it, so that no read lock outlives the call. Commits run a hook that copies the log back
 * into the database.
 */
#include "server/SqliteUserStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include "server/ServiceLog.h"

namespace {
// Runs at every start, so everything in it is IF NOT EXISTS. An INTEGER PRIMARY KEY is SQLite's
// row number and a new row normally gets the highest number plus one, which keeps users dense as
// long as none is deleted. The index serves the removal of expired tokens.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    facebook_id TEXT NOT NULL UNIQUE,
    username TEXT NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    token_hash TEXT PRIMARY KEY,
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_expires_at ON tokens (expires_at);
)sql";

// Indexes both kStatements and a connection's prepared statements, so its order must match the SQL
// texts below; a new entry goes before kStatementCount.
enum Statement {
    kUpdateUser,
    kInsertUser,
    kCountUsers,
    kHighestNumber,
    kUserFrom,
    kShuffledUsers,
    kSaveToken,
    kTokenIsLive,
    kDeleteExpiredTokens,
    kPing,
    kStatementCount
};

// An update first, so that a known player keeps the number the random draw relies on.
const char* const kStatements[kStatementCount] = {
    "UPDATE users SET username = ?2, updated_at = ?3 WHERE facebook_id = ?1",
    ("INSERT INTO users (facebook_id, username, updated_at) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (facebook_id) DO UPDATE SET username = excluded.username, updated_at = "
     "excluded.updated_at"),
    "SELECT count(*) FROM users",
    "SELECT max(id) FROM users",
    "SELECT facebook_id, username FROM users WHERE id >= ?1 ORDER BY id LIMIT 1",
    "SELECT facebook_id, username FROM users ORDER BY random() LIMIT ?1",
    "INSERT INTO tokens (token_hash, expires_at) VALUES (?1, ?2)",
    "SELECT 1 FROM tokens WHERE token_hash = ?1 AND expires_at > ?2",
    "DELETE FROM tokens WHERE expires_at <= ?1",
    "SELECT 1",
};

// The write-ahead log is copied back into the database every kCheckpointFrames frames (SQLite's
// own default), as far as the readers of the moment allow. Readers that keep overlapping can stop
// those copies from ever finishing, so past kForceFrames a writer waits briefly for the readers
// and empties the log; at most once a second, so a stuck reader slows writes only a little.
constexpr int kCheckpointFrames = 1000;
constexpr int kForceFrames = 4 * kCheckpointFrames;
constexpr int kForceWaitMs = 100;
constexpr int kBusyWaitMs = 5000;
// A log emptied by a checkpoint is cut back to this size rather than kept at its largest.
constexpr int kLogSizeLimit = 4 * 1024 * 1024;
// Steady-clock second of the last forced checkpoint, shared by all connections of the process.
std::atomic<int64_t> lastForcedCheckpoint{0};

// SQLite calls this after a commit in write-ahead mode, with the number of frames now in the log.
// At 999 frames nothing happens, at 1500 a passive copy runs, and at 4000 or more the log is
// emptied, unless that was already tried in this second.
int CheckpointAfterCommit(void*, sqlite3* db, const char* name, int frames) {
    if (frames < kCheckpointFrames) return SQLITE_OK;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    int64_t last = lastForcedCheckpoint.load();
    // The exchange lets one thread win when several commit in the same second; the losers make the
    // passive copy instead.
    if (frames >= kForceFrames && now > last && lastForcedCheckpoint.compare_exchange_strong(last, now)) {
        // The emptying checkpoint waits through the busy handler, so the timeout is shortened for
        // this call and must be restored afterwards, or later statements would give up after 100
        // ms.
        sqlite3_busy_timeout(db, kForceWaitMs);
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(db, kBusyWaitMs);
    } else {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // The commit has already happened, and an error returned here would reach the writer as a
    // failed statement. A checkpoint that falls short is simply tried again after a later commit.
    return SQLITE_OK;
}

// The text is fetched before its length, because the fetch may convert the value. NULL becomes an
// empty string, and zero bytes inside the text are kept.
std::string ColumnText(sqlite3_stmt* s, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, sqlite3_column_bytes(s, column)) : std::string();
}
}  // namespace

struct SqliteConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[kStatementCount] = {};

    // Statements go first, since sqlite3_close refuses a connection that still has some. Null
    // entries, left by an Open that failed halfway, are harmless to both calls.
    ~SqliteConnection() {
        for (auto* s : statements) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void Fail(const char* what) const {
        ServiceLog::Error(std::string("sqlite: ") + what + ": " + sqlite3_errmsg(db));
    }

    // The statement reset and cleared for new bindings.
    sqlite3_stmt* Use(Statement which) {
        sqlite3_stmt* s = statements[which];
        sqlite3_reset(s);
        // A reset alone keeps the old bindings, so they are cleared separately.
        sqlite3_clear_bindings(s);
        return s;
    }

    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    bool BindText(sqlite3_stmt* s, int index, const std::string& text) {
        return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }

    // Runs a statement that returns no rows.
    bool Done(sqlite3_stmt* s, const char* what) {
        int rc = sqlite3_step(s);
        // Resetting before the result is judged ends the statement's implicit transaction on
        // failure too. The reset reports the step's error again, so Fail still logs the right
        // message.
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            Fail(what);
            return false;
        }
        return true;
    }

    static std::unique_ptr<SqliteConnection> Open(const std::string& path, bool createSchema) {
        auto c = std::make_unique<SqliteConnection>();
        // The register is the owner's alone; SQLite gives its log files the database's mode.
        if (createSchema && path != ":memory:") {
            // The mode counts only when the file is created; an existing file keeps its mode and
            // contents. A failure is left for sqlite3_open_v2 to report. The descriptor is closed
            // before SQLite opens the file, because closing it later would drop the process's
            // POSIX locks on it.
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) ::close(fd);
        }
        // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time
        // may use it.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &c->db, flags, nullptr) != SQLITE_OK) {
            c->Fail("cannot open the database");
            return nullptr;
        }
        // Set before the setup, which may itself have to wait for another connection's lock.
        sqlite3_busy_timeout(c->db, kBusyWaitMs);
        const std::string setup =
            std::string(createSchema ? "PRAGMA journal_mode = WAL; " : "") +
            "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = " + std::to_string(kLogSizeLimit) + ";";
        // The hook takes the place of SQLite's automatic checkpoint, so from here on
        // CheckpointAfterCommit alone keeps the log short while the connection is open.
        sqlite3_wal_hook(c->db, CheckpointAfterCommit, nullptr);
        if (sqlite3_exec(c->db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            (createSchema && sqlite3_exec(c->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)) {
            c->Fail("cannot prepare the database");
            return nullptr;
        }
        // Preparing needs the tables to exist, so this follows the schema.
        for (int i = 0; i < kStatementCount; ++i) {
            if (sqlite3_prepare_v3(c->db, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &c->statements[i],
                                   nullptr) != SQLITE_OK) {
                c->Fail("cannot prepare a statement");
                return nullptr;
            }
        }
        return c;
    }
};

SqliteUserStore::SqliteUserStore(const std::string& path, int connections)
    : path_(path), pool_(connections, [this] { return SqliteConnection::Open(path_, false); }) {}

// Must happen here, while pool_ and the overrides still exist: by the time the base destructor
// runs, the drawing thread would have lost both.
SqliteUserStore::~SqliteUserStore() {
    StopDrawing();
}

std::unique_ptr<SqliteUserStore> SqliteUserStore::Open(const std::string& path, int connections,
                                                       std::string& error) {
    // Each connection to an in-memory database would be a database of its own.
    bool inMemory = path == ":memory:";
    auto first = SqliteConnection::Open(path, true);
    if (!first) {
        error = "cannot open the SQLite database " + path;
        return nullptr;
    }
    // An in-memory store is held to the one connection that has the schema.
    std::unique_ptr<SqliteUserStore> store(new SqliteUserStore(path, inMemory ? 1 : connections));
    store->pool_.Adopt(std::move(first));
    return store;
}

bool SqliteUserStore::StoreUser(const std::string& facebookId, const std::string& username, int64_t now) {
    auto c = pool_.Borrow();
    if (!c) return false;
    for (Statement which : {kUpdateUser, kInsertUser}) {
        sqlite3_stmt* s = c->Use(which);
        if (!c->BindText(s, 1, facebookId) || !c->BindText(s, 2, username) ||
            sqlite3_bind_int64(s, 3, now) != SQLITE_OK || !c->Done(s, "cannot store a user")) {
            return false;
        }
        // A known player ends here after the update changes one row. For a new one the update
        // changes none and the insert follows; its conflict clause covers another writer adding
        // the same player in between.
        if (sqlite3_changes(c->db) > 0) return true;
    }
    return true;
}

std::optional<int64_t> SqliteUserStore::CountUsers() {
    auto c = pool_.Borrow();
    if (!c) return std::nullopt;
    sqlite3_stmt* s = c->Use(kCountUsers);
    if (sqlite3_step(s) != SQLITE_ROW) {
        c->Fail("cannot count users");
        return std::nullopt;
    }
    int64_t n = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return n;
}

bool SqliteUserStore::UsersFrom(const std::vector<double>& fractions, std::vector<UserRecord>& users) {
    auto c = pool_.Borrow();
    if (!c) return false;
    // One reading of the highest number serves the whole batch, as one snapshot.
    if (sqlite3_exec(c->db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        c->Fail("cannot start a read");
        return false;
    }
    // A lambda, so that its early returns still reach the COMMIT below and the connection goes
    // back without an open transaction.
    auto read = [&] {
        sqlite3_stmt* s = c->Use(kHighestNumber);
        if (sqlite3_step(s) != SQLITE_ROW) {
            c->Fail("cannot read the highest number");
            return false;
        }
        // max(id) over an empty table still yields one row, holding NULL. The type is read before
        // the value, since reading may convert it.
        const bool empty = sqlite3_column_type(s, 0) == SQLITE_NULL;
        const int64_t highest = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        if (empty) return true;  // no users
        for (double fraction : fractions) {
            s = c->Use(kUserFrom);
            // With highest 10, fraction 0 gives 1, 0.55 gives 6 and 0.99 gives 10.
            sqlite3_bind_int64(s, 1, static_cast<int64_t>(fraction * static_cast<double>(highest)) + 1);
            int rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) users.push_back({ColumnText(s, 0), ColumnText(s, 1)});
            sqlite3_reset(s);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                c->Fail("cannot read a user");
                return false;
            }
        }
        return true;
    };
    const bool ok = read();
    sqlite3_exec(c->db, "COMMIT", nullptr, nullptr, nullptr);
    return ok;
}

std::optional<std::vector<UserRecord>> SqliteUserStore::ShuffledUsers(int count) {
    auto c = pool_.Borrow();
    if (!c) return std::nullopt;
    sqlite3_stmt* s = c->Use(kShuffledUsers);
    sqlite3_bind_int(s, 1, count);
    std::vector<UserRecord> users;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) users.push_back({ColumnText(s, 0), ColumnText(s, 1)});
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        c->Fail("cannot read users");
        return std::nullopt;
    }
    return users;
}

// The hash is the primary key, so saving the same one twice fails and returns false.
bool SqliteUserStore::SaveToken(const std::string& tokenHash, int64_t expiresAt) {
    auto c = pool_.Borrow();
    if (!c) return false;
    sqlite3_stmt* s = c->Use(kSaveToken);
    return c->BindText(s, 1, tokenHash) && sqlite3_bind_int64(s, 2, expiresAt) == SQLITE_OK &&
           c->Done(s, "cannot store a token");
}

// A token expiring at 100 is live at 99 and no longer at 100, the moment from which
// DeleteExpiredTokens may remove it. No row means false; nullopt is kept for a failed read.
std::optional<bool> SqliteUserStore::TokenIsLive(const std::string& tokenHash, int64_t now) {
    auto c = pool_.Borrow();
    if (!c) return std::nullopt;
    sqlite3_stmt* s = c->Use(kTokenIsLive);
    c->BindText(s, 1, tokenHash);
    sqlite3_bind_int64(s, 2, now);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        c->Fail("cannot read a token");
        return std::nullopt;
    }
    return rc == SQLITE_ROW;
}

bool SqliteUserStore::DeleteExpiredTokens(int64_t now) {
    auto c = pool_.Borrow();
    if (!c) return false;
    sqlite3_stmt* s = c->Use(kDeleteExpiredTokens);
    sqlite3_bind_int64(s, 1, now);
    return c->Done(s, "cannot delete expired tokens");
}

// The statement reads no table, so true says only that a connection could be had and runs SQL.
bool SqliteUserStore::Ping() {
    auto c = pool_.Borrow();
    if (!c) return false;
    sqlite3_stmt* s = c->Use(kPing);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
}
