#include "server/UserStore.h"

#include <filesystem>
#include <unordered_set>

#include "server/PostgresUserStore.h"
#include "server/SqliteUserStore.h"

bool UserStore::InsertOrUpdate(const std::string& facebookId, const std::string& username, int64_t now) {
    if (!StoreUser(facebookId, username, now)) return false;
    // This process's own change shows at once: the next random users are drawn afresh.
    std::lock_guard lock(picksMutex_);
    picks_.clear();
    return true;
}

bool UserStore::NextPick(const std::function<double()>& uniform, std::optional<UserRecord>& user) {
    bool refill;
    {
        std::lock_guard lock(picksMutex_);
        if (!picks_.empty() && std::chrono::steady_clock::now() - picksDrawn_ < kPickLifetime) {
            user = std::move(picks_.back());
            picks_.pop_back();
            return true;
        }
        // One request refills the batch; the others meanwhile draw just what they need.
        refill = !refilling_;
        if (refill) refilling_ = true;
    }
    std::vector<double> fractions(refill ? PickBatch() : 1);
    for (double& f : fractions) f = uniform();
    std::vector<UserRecord> drawn;
    bool ok = UsersFrom(fractions, drawn);
    if (!drawn.empty()) {
        user = std::move(drawn.back());
        drawn.pop_back();
    }
    if (refill) {
        std::lock_guard lock(picksMutex_);
        refilling_ = false;
        if (ok) {
            picks_ = std::move(drawn);
            picksDrawn_ = std::chrono::steady_clock::now();
        }
    }
    return ok;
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
