#include "server/UserStore.h"

#include <filesystem>
#include <unordered_set>

#include "server/PostgresUserStore.h"
#include "server/SqliteUserStore.h"

std::optional<std::vector<UserRecord>> UserStore::SelectRandom(int count,
                                                               const std::function<double()>& uniform) {
    std::vector<UserRecord> picked;
    std::unordered_set<std::string> seen;
    // Random probes into the dense numbering find distinct users in one indexed lookup each; a
    // table not much larger than `count` keeps colliding, so the probes are bounded and the
    // database shuffles the rest.
    for (int attempt = 0; attempt < 3 * count && static_cast<int>(picked.size()) < count; ++attempt) {
        std::optional<UserRecord> user;
        if (!UserFrom(uniform(), user)) return std::nullopt;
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
