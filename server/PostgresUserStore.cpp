/*
 * Keeps users and token hashes in PostgreSQL through libpq. Open creates the tables on a first
 * connection and puts it into the pool; later connections come from the pool's factory and only
 * prepare the statements. The query methods borrow a connection, run prepared statements chosen by
 * a Statement value, and give the connection back when the lease ends. A database failure is
 * logged and returned as false or an empty optional, and a connection that libpq reports as broken
 * leaves the pool.
 */
#include "server/PostgresUserStore.h"

#include <libpq-fe.h>

#include <charconv>

#include "server/ServiceLog.h"

namespace {
// Several processes may start on an empty database at once; the advisory lock lets one create
// the tables while the others wait.
const char* const kSchema = R"sql(
SET client_min_messages TO warning;
SELECT pg_advisory_lock(4812031);
CREATE TABLE IF NOT EXISTS users (
    id BIGSERIAL PRIMARY KEY,
    facebook_id TEXT NOT NULL UNIQUE,
    username TEXT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    token_hash TEXT PRIMARY KEY,
    expires_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_expires_at ON tokens (expires_at);
SELECT pg_advisory_unlock(4812031);
)sql";

struct StatementText {
    const char* name;
    const char* sql;
    int parameters;
};

// The values index kStatements, so both lists must keep the same order; kStatementCount stays last
// because it sizes the array.
enum Statement {
    kUpdateUser,
    kInsertUser,
    kCountUsers,
    kUsersFrom,
    kShuffledUsers,
    kSaveToken,
    kTokenIsLive,
    kDeleteExpiredTokens,
    kPing,
    kStatementCount
};

// An update first, so that a known player neither changes number nor uses up a sequence value:
// the random draw relies on dense numbers.
const StatementText kStatements[kStatementCount] = {
    {"update_user", "UPDATE users SET username = $2, updated_at = $3 WHERE facebook_id = $1", 3},
    {"insert_user",
     "INSERT INTO users (facebook_id, username, updated_at) VALUES ($1, $2, $3) "
     "ON CONFLICT (facebook_id) DO UPDATE SET username = excluded.username, updated_at = excluded.updated_at",
     3},
    {"count_users", "SELECT count(*) FROM users", 0},
    {"users_from",
     "SELECT u.facebook_id, u.username FROM (SELECT max(id) AS top FROM users) AS m, "
     "unnest($1::float8[]) AS r (f), LATERAL ("
     "SELECT facebook_id, username FROM users "
     "WHERE id >= floor(r.f * m.top)::bigint + 1 ORDER BY id LIMIT 1) AS u",
     1},
    {"shuffled_users", "SELECT facebook_id, username FROM users ORDER BY random() LIMIT $1", 1},
    {"save_token", "INSERT INTO tokens (token_hash, expires_at) VALUES ($1, $2)", 2},
    {"token_is_live", "SELECT 1 FROM tokens WHERE token_hash = $1 AND expires_at > $2", 2},
    {"delete_expired_tokens", "DELETE FROM tokens WHERE expires_at <= $1", 1},
    {"ping", "SELECT 1", 0},
};

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;
}  // namespace

// One libpq session. Prepared statements belong to the session that prepared them, so Open
// prepares the full list on every new connection before handing it out.
struct PostgresConnection {
    PGconn* conn = nullptr;

    ~PostgresConnection() { PQfinish(conn); }

    void Fail(const char* what) const {
        // The server's message names the failing statement, never its parameters.
        ServiceLog::Error(std::string("postgresql: ") + what + ": " +
                          (conn ? PQerrorMessage(conn) : "no connection"));
    }

    // Runs a prepared statement with text parameters; null when it failed.
    Result Run(Statement which, std::initializer_list<std::string> values, ExecStatusType expected) {
        // Three slots fit the longest parameter list in kStatements; a statement with more
        // parameters needs a larger array. The pointers borrow from `values`, which lives until
        // the call returns.
        const char* params[3] = {};
        int i = 0;
        for (const auto& v : values) params[i++] = v.c_str();
        Result r(PQexecPrepared(conn, kStatements[which].name, i, params, nullptr, nullptr, 0));
        // A statement without rows reports PGRES_COMMAND_OK, while a SELECT reports
        // PGRES_TUPLES_OK even when it finds nothing, so "no rows" is not a failure here.
        if (!r || PQresultStatus(r.get()) != expected) {
            Fail(kStatements[which].name);
            return nullptr;
        }
        return r;
    }

    // PQstatus gives the state libpq last noticed and does not contact the server, so it is asked
    // after a statement has failed.
    bool Broken() const { return PQstatus(conn) != CONNECTION_OK; }

    static std::unique_ptr<PostgresConnection> Open(const std::string& url, bool createSchema) {
        auto c = std::make_unique<PostgresConnection>();
        c->conn = PQconnectdb(url.c_str());
        if (PQstatus(c->conn) != CONNECTION_OK) {
            c->Fail("cannot connect");
            return nullptr;
        }
        if (createSchema) {
            // PQexec runs the whole script but returns only its last result. The script ends in a
            // SELECT, hence the check for PGRES_TUPLES_OK. On failure the connection is closed,
            // which also releases a session advisory lock it still holds.
            Result r(PQexec(c->conn, kSchema));
            if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
                c->Fail("cannot create the tables");
                return nullptr;
            }
        }
        for (const auto& s : kStatements) {
            Result r(PQprepare(c->conn, s.name, s.sql, s.parameters, nullptr));
            if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
                c->Fail("cannot prepare a statement");
                return nullptr;
            }
        }
        return c;
    }
};

// The factory captures `this` and reads url_ whenever the pool grows, so the store must stay at
// one address. It passes false because Open has already created the tables.
PostgresUserStore::PostgresUserStore(const std::string& url, int connections)
    : url_(url), pool_(connections, [this] { return PostgresConnection::Open(url_, false); }) {}

// Called here because pool_ and this class's overrides are no longer available once the base
// destructor runs.
PostgresUserStore::~PostgresUserStore() {
    StopDrawing();
}

std::unique_ptr<PostgresUserStore> PostgresUserStore::Open(const std::string& url, int connections,
                                                           std::string& error) {
    auto first = PostgresConnection::Open(url, true);
    if (!first) {
        error = "cannot open the PostgreSQL database";
        return nullptr;
    }
    std::unique_ptr<PostgresUserStore> store(new PostgresUserStore(url, connections));
    // The adopted connection counts towards the cap: with `connections` at 4, the pool opens at
    // most three more beside it.
    store->pool_.Adopt(std::move(first));
    return store;
}

namespace {
// A failed statement on a broken connection drops the connection instead of returning it.
template <class Lease>
void DropIfBroken(Lease& c) {
    // Discarding empties the lease, so its destructor lowers the pool's open count instead of
    // returning a dead connection, and a later borrower can open a new one.
    if (c && c->Broken()) c.Discard();
}
}  // namespace

bool PostgresUserStore::StoreUser(const std::string& facebookId, const std::string& username, int64_t now) {
    auto c = pool_.Borrow();
    if (!c) return false;
    std::string stamp = std::to_string(now);
    // The update touches no row for an unknown id, and only then does the insert run. If another
    // process inserts the same id in between, the insert's conflict clause turns it into an
    // update.
    for (Statement which : {kUpdateUser, kInsertUser}) {
        Result r = c->Run(which, {facebookId, username, stamp}, PGRES_COMMAND_OK);
        if (!r) {
            DropIfBroken(c);
            return false;
        }
        // PQcmdTuples returns the number of affected rows as text.
        if (std::string(PQcmdTuples(r.get())) != "0") return true;
    }
    return true;
}

std::optional<int64_t> PostgresUserStore::CountUsers() {
    auto c = pool_.Borrow();
    if (!c) return std::nullopt;
    Result r = c->Run(kCountUsers, {}, PGRES_TUPLES_OK);
    if (!r || PQntuples(r.get()) != 1) {
        DropIfBroken(c);
        return std::nullopt;
    }
    return std::stoll(PQgetvalue(r.get(), 0, 0));
}

// Appends one user per fraction, looked up by row number. With a highest id of 10, 0.25 gives
// floor(2.5) + 1 = 3, and a gap at 3 moves on to the next higher id. Fractions from 0 up to but
// not including 1 stay within the table; an empty table yields no rows and still returns true.
bool PostgresUserStore::UsersFrom(const std::vector<double>& fractions, std::vector<UserRecord>& users) {
    auto c = pool_.Borrow();
    if (!c) return false;
    // Without this return, the closing brace written below would overwrite the opening one.
    if (fractions.empty()) return true;
    // The shortest text that reads back as the same double.
    std::string array = "{";
    array.reserve(fractions.size() * 24 + 2);
    for (double f : fractions) {
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, f).ptr;
        array.append(text, end);
        array += ',';
    }
    // Replaces the last comma: "{0.25,0.5," becomes "{0.25,0.5}".
    array.back() = '}';
    Result r = c->Run(kUsersFrom, {array}, PGRES_TUPLES_OK);
    if (!r) {
        DropIfBroken(c);
        return false;
    }
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        users.push_back({PQgetvalue(r.get(), row, 0), PQgetvalue(r.get(), row, 1)});
    }
    return true;
}

// Sorts the whole table at random, so the cost grows with the number of users, not with `count`. A
// smaller table gives fewer rows.
std::optional<std::vector<UserRecord>> PostgresUserStore::ShuffledUsers(int count) {
    auto c = pool_.Borrow();
    if (!c) return std::nullopt;
    Result r = c->Run(kShuffledUsers, {std::to_string(count)}, PGRES_TUPLES_OK);
    if (!r) {
        DropIfBroken(c);
        return std::nullopt;
    }
    std::vector<UserRecord> users;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        users.push_back({PQgetvalue(r.get(), row, 0), PQgetvalue(r.get(), row, 1)});
    }
    return users;
}

// A plain insert: a hash that is already stored violates the primary key and returns false, while
// the connection itself stays usable and goes back to the pool.
bool PostgresUserStore::SaveToken(const std::string& tokenHash, int64_t expiresAt) {
    auto c = pool_.Borrow();
    if (!c) return false;
    Result r = c->Run(kSaveToken, {tokenHash, std::to_string(expiresAt)}, PGRES_COMMAND_OK);
    if (!r) DropIfBroken(c);
    return r != nullptr;
}

// An empty optional means the database failed; false means the token is unknown or expired. A
// token with expires_at 100 is live at 99 and no longer at 100.
std::optional<bool> PostgresUserStore::TokenIsLive(const std::string& tokenHash, int64_t now) {
    auto c = pool_.Borrow();
    if (!c) return std::nullopt;
    Result r = c->Run(kTokenIsLive, {tokenHash, std::to_string(now)}, PGRES_TUPLES_OK);
    if (!r) {
        DropIfBroken(c);
        return std::nullopt;
    }
    return PQntuples(r.get()) > 0;
}

// The condition is the exact opposite of the one in TokenIsLive, so for the same `now` no live
// token is deleted.
bool PostgresUserStore::DeleteExpiredTokens(int64_t now) {
    auto c = pool_.Borrow();
    if (!c) return false;
    Result r = c->Run(kDeleteExpiredTokens, {std::to_string(now)}, PGRES_COMMAND_OK);
    if (!r) DropIfBroken(c);
    return r != nullptr;
}

// Borrows like any other call, so it waits while all connections are lent out and the cap is
// reached.
bool PostgresUserStore::Ping() {
    auto c = pool_.Borrow();
    if (!c) return false;
    Result r = c->Run(kPing, {}, PGRES_TUPLES_OK);
    if (!r) DropIfBroken(c);
    return r != nullptr;
}
