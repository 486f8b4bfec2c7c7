#include "server/UserStore.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "server/PostgresUserStore.h"
#include "server/SqliteUserStore.h"

UserStore::~UserStore() {
    StopDrawing();
}

void UserStore::StopDrawing() {
    {
        std::lock_guard lock(drawerMutex_);
        stopDrawing_ = true;
    }
    drawerCalled_.notify_all();
    if (drawer_.joinable()) drawer_.join();
}

bool UserStore::InsertOrUpdate(const std::string& facebookId, const std::string& username, int64_t now) {
    if (!StoreUser(facebookId, username, now)) return false;
    // This process's own change shows at once: the next random users are drawn afresh.
    for (auto& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        shard.picks.clear();
        ++shard.changes;
    }
    return true;
}

namespace {
// Threads take the shards in turn, so that as many threads as shards never share one.
size_t ShardOfThisThread(size_t shards) {
    static std::atomic<size_t> next{0};
    thread_local const size_t mine = next.fetch_add(1, std::memory_order_relaxed);
    return mine % shards;
}
}  // namespace

bool UserStore::NextPick(Uniform uniform, std::optional<UserRecord>& user) {
    std::call_once(drawerStarted_, [this] { drawer_ = std::thread([this] { DrawAhead(); }); });
    const size_t smallest = static_cast<size_t>(std::max(1, PickBatch()));
    PickShard& shard = shards_[ShardOfThisThread(kPickShards)];
    std::unique_lock lock(shard.mutex);
    auto ask = [&] {
        shard.wanted = true;
        shard.uniform = uniform;
        {
            std::lock_guard drawerLock(drawerMutex_);
            drawerWanted_ = true;
        }
        drawerCalled_.notify_one();
    };
    shard.batch = std::max(shard.batch, smallest);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now - shard.drawnAt >= kPickLifetime && !shard.picks.empty()) {
            // A batch that outlived its use was too large for the load.
            shard.picks.clear();
            shard.batch = std::max(shard.batch / 2, smallest);
        }
        if (!shard.picks.empty()) {
            user = std::move(shard.picks.back());
            shard.picks.pop_back();
            // The next batch is asked for before this one runs out or grows old, while the
            // requests go on using this one.
            const bool low = shard.picks.size() < shard.batch / 2;
            const bool ageing = now - shard.drawnAt >= kPickLifetime / 2;
            if (shard.wanted || (!low && !ageing)) return true;
            // A batch used up before it ages is too small for the load; one that ages is too large.
            shard.batch =
                low ? std::min(shard.batch * 2, kMaxPickBatch) : std::max(shard.batch / 2, smallest);
            ask();
            return true;
        }
        if (!shard.wanted) ask();
        const uint64_t draws = shard.draws;
        shard.drawn.wait(lock, [&] { return !shard.picks.empty() || shard.draws != draws; });
        if (shard.picks.empty()) {
            if (shard.lastFailed) return false;
            if (shard.lastEmpty) return true;  // no users at all
            // Other requests took the whole batch: another is asked for.
        }
    }
}

void UserStore::DrawAhead() {
    std::vector<double> fractions;
    for (;;) {
        {
            std::unique_lock lock(drawerMutex_);
            drawerCalled_.wait(lock, [&] { return drawerWanted_ || stopDrawing_; });
            if (stopDrawing_) return;
            drawerWanted_ = false;
        }
        bool again = false;
        for (auto& shard : shards_) {
            size_t batch;
            Uniform uniform;
            uint64_t changes;
            {
                std::lock_guard lock(shard.mutex);
                if (!shard.wanted) continue;
                batch = shard.batch;
                uniform = shard.uniform;
                changes = shard.changes;
            }
            const auto drawnAt = std::chrono::steady_clock::now();
            fractions.resize(batch);
            for (double& f : fractions) f = uniform();
            std::vector<UserRecord> drawn;
            const bool ok = UsersFrom(fractions, drawn);
            {
                std::lock_guard lock(shard.mutex);
                if (shard.changes != changes) {
                    // Drawn while this process changed a user: drawn again.
                    again = true;
                    continue;
                }
                shard.wanted = false;
                ++shard.draws;
                shard.lastFailed = !ok;
                shard.lastEmpty = ok && drawn.empty();
                if (ok && !drawn.empty()) {
                    // The rest of a batch that is still young is used first, stamped with its
                    // own time, so no pick outlives kPickLifetime.
                    if (!shard.picks.empty() && drawnAt - shard.drawnAt < kPickLifetime / 2) {
                        drawn.insert(drawn.end(), std::make_move_iterator(shard.picks.begin()),
                                     std::make_move_iterator(shard.picks.end()));
                    } else {
                        shard.drawnAt = drawnAt;
                    }
                    shard.picks = std::move(drawn);
                }
            }
            shard.drawn.notify_all();
        }
        if (again) {
            std::lock_guard lock(drawerMutex_);
            drawerWanted_ = true;
        }
    }
}

std::optional<std::vector<UserRecord>> UserStore::SelectRandom(int count, Uniform uniform) {
    std::vector<UserRecord> picked;
    picked.reserve(static_cast<size_t>(std::max(count, 0)));
    auto known = [&](const std::string& id) {
        return std::any_of(picked.begin(), picked.end(),
                           [&](const UserRecord& u) { return u.facebookId == id; });
    };
    // Random probes into the dense numbering find distinct users in one indexed lookup each; a
    // table not much larger than `count` keeps colliding, so the probes are bounded and the
    // database shuffles the rest.
    for (int attempt = 0; attempt < 3 * count && static_cast<int>(picked.size()) < count; ++attempt) {
        std::optional<UserRecord> user;
        if (!NextPick(uniform, user)) return std::nullopt;
        if (!user) return picked;  // no users at all
        if (!known(user->facebookId)) picked.push_back(std::move(*user));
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
