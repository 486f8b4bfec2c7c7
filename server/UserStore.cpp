#include "server/UserStore.h"

#include <algorithm>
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
    const size_t smallest = static_cast<size_t>(std::max(1, PickBatch()));
    auto draw = [&](size_t n, std::vector<UserRecord>& drawn) {
        std::vector<double> fractions(n);
        for (double& f : fractions) f = uniform();
        return UsersFrom(fractions, drawn);
    };
    if (smallest == 1) {
        std::vector<UserRecord> drawn;
        if (!draw(1, drawn)) return false;
        if (!drawn.empty()) user = std::move(drawn.back());
        return true;
    }
    size_t batch;
    {
        std::unique_lock lock(picksMutex_);
        auto fresh = [&] {
            if (std::chrono::steady_clock::now() - picksDrawn_ >= kPickLifetime) picks_.clear();
            return !picks_.empty();
        };
        // A batch on its way is worth waiting for: it costs the database less than a trip of our own.
        picksDrawnOrFailed_.wait(lock, [&] { return fresh() || !refilling_; });
        batch_ = std::max(batch_, smallest);
        if (!picks_.empty()) {
            user = std::move(picks_.back());
            picks_.pop_back();
            // The next batch is drawn before this one runs out or grows old, while the other
            // requests go on using this one.
            const bool low = picks_.size() < batch_ / 2;
            const bool ageing = std::chrono::steady_clock::now() - picksDrawn_ >= kPickLifetime / 2;
            if (refilling_ || (!low && !ageing)) return true;
            // A batch used up before it ages is too small for the load; one that ages is too large.
            batch_ = low ? std::min(batch_ * 2, kMaxPickBatch) : std::max(batch_ / 2, smallest);
        }
        refilling_ = true;
        batch = batch_;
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
        std::lock_guard lock(picksMutex_);
        refilling_ = false;
        if (ok) {
            picks_ = std::move(drawn);
            picksDrawn_ = drawnAt;
        }
    }
    picksDrawnOrFailed_.notify_all();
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
