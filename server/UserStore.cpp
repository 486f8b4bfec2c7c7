#include "server/UserStore.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>
#include <unordered_set>

#include "server/PostgresUserStore.h"
#include "server/SqliteUserStore.h"

bool UserStore::InsertOrUpdate(const std::string& facebookId, const std::string& username, int64_t now) {
    if (!StoreUser(facebookId, username, now)) return false;
    // This process's own change shows at once: the next random users are drawn afresh.
    for (auto& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        shard.picks.clear();
    }
    return true;
}

bool UserStore::NextPick(const std::function<double()>& uniform, std::optional<UserRecord>& user) {
    const size_t smallest = static_cast<size_t>(std::max(1, PickBatch()));
    auto draw = [&](size_t n, std::vector<UserRecord>& drawn) {
        std::vector<double> fractions(n);
        for (double& f : fractions) f = uniform();
        return UsersFrom(fractions, drawn);
    };
    PickShard& shard = shards_[std::hash<std::thread::id>{}(std::this_thread::get_id()) % kPickShards];
    size_t batch;
    bool keepRest;
    {
        std::unique_lock lock(shard.mutex);
        auto fresh = [&] {
            if (std::chrono::steady_clock::now() - shard.drawn >= kPickLifetime) shard.picks.clear();
            return !shard.picks.empty();
        };
        // A batch on its way is worth waiting for: it costs the database less than a trip of our own.
        shard.drawnOrFailed.wait(lock, [&] { return fresh() || !shard.refilling; });
        shard.batch = std::max(shard.batch, smallest);
        keepRest = false;
        if (!shard.picks.empty()) {
            user = std::move(shard.picks.back());
            shard.picks.pop_back();
            // The next batch is drawn before this one runs out or grows old, while the other
            // requests go on using this one.
            const bool low = shard.picks.size() < shard.batch / 2;
            const bool ageing = std::chrono::steady_clock::now() - shard.drawn >= kPickLifetime / 2;
            if (shard.refilling || (!low && !ageing)) return true;
            // A batch used up before it ages is too small for the load; one that ages is too large.
            // The rest of a batch that ran low is still young: it is used before the new one.
            shard.batch =
                low ? std::min(shard.batch * 2, kMaxPickBatch) : std::max(shard.batch / 2, smallest);
            keepRest = low && !ageing;
        }
        shard.refilling = true;
        batch = shard.batch;
    }
    const auto drawnAt = std::chrono::steady_clock::now();
    std::vector<UserRecord> drawn;
    const bool ok = draw(batch, drawn);
    const bool hadUser = user.has_value();
    if (!hadUser && !drawn.empty()) {
        user = std::move(drawn.back());
        drawn.pop_back();
    }
    {
        std::lock_guard lock(shard.mutex);
        shard.refilling = false;
        if (ok) {
            if (keepRest && !shard.picks.empty()) {
                // Stamped with the older batch's time, so no pick outlives kPickLifetime.
                drawn.insert(drawn.end(), std::make_move_iterator(shard.picks.begin()),
                             std::make_move_iterator(shard.picks.end()));
            } else {
                shard.drawn = drawnAt;
            }
            shard.picks = std::move(drawn);
        }
    }
    shard.drawnOrFailed.notify_all();
    // A request served from the old batch is answered even when the next one could not be drawn.
    return ok || hadUser;
}

std::optional<std::vector<UserRecord>> UserStore::SelectRandom(int count,
                                                               const std::function<double()>& uniform) {
    std::vector<UserRecord> picked;
    std::unordered_set<std::string> seen;
    // Random probes into the dense numbering find distinct users in one indexed lookup each; a
    // table not much larger than `count` keeps colliding, so the probes are bounded and the
    // database shuffles the rest.
    for (int attempt = 0; attempt < 3 * count && static_cast<int>(picked.size()) < count; ++attempt) {
        std::optional<UserRecord> user;
        if (!NextPick(uniform, user)) return std::nullopt;
        if (!user) return picked;  // no users at all
        if (seen.insert(user->facebookId).second) picked.push_back(std::move(*user));
    }
    if (static_cast<int>(picked.size()) < count) {
        auto all = ShuffledUsers(count);
        if (!all) return std::nullopt;
        if (all->size() > picked.size()) return all;
    }
    return picked;
}

std::unique_ptr<UserStore> UserStore::Open(const std::string& url, const std::string& dataDir,
                                           int connections, std::string& error) {
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return PostgresUserStore::Open(url, connections, error);
    }
    std::string path;
    if (url.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            error = "cannot create the data folder " + dataDir + ": " + ec.message();
            return nullptr;
        }
        path = (std::filesystem::path(dataDir) / "profiles.db").string();
    } else if (url.rfind("sqlite:", 0) == 0) {
        path = url.substr(7);
        if (path.rfind("//", 0) == 0) path = path.substr(2);  // sqlite:///abs/path
    } else {
        error = "unknown database URL (expected postgresql://... or sqlite:PATH)";
        return nullptr;
    }
    if (path.empty()) {
        error = "empty SQLite path";
        return nullptr;
    }
    return SqliteUserStore::Open(path, connections, error);
}
