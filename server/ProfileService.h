#pragma once
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <string>

#include "server/LoginThrottle.h"
#include "server/UserStore.h"

// The profile web service's request handling: the OAuth password grant, the player upload, the
// random-player query, the generated player pictures and the health check. `Handle` is the whole
// service for one request, with no socket involved, so tests and the fuzzer call it directly;
// ProfileServer puts it on a socket.
class ProfileService {
public:
    struct Config {
        std::string accountName = "Strikewell";
        std::string accountPassword;  // must not be empty
        int64_t tokenLifetimeSeconds = 3600;
        size_t maxBodyBytes = 16 * 1024;
        bool accessLog = false;
        LoginThrottle::Rules loginThrottle;
    };
    using Clock = std::function<int64_t()>;  // seconds since the epoch

    static constexpr int kMaxUserCount = 50;
    static constexpr size_t kMaxIdBytes = 64;
    static constexpr size_t kMaxNameBytes = 128;
    static constexpr int kPictureSize = 100;

    ProfileService(UserStore& store, Config config, Clock clock = SystemClock);

    // Answers one request. Never throws, whatever the request holds. `req.remote_addr` is the
    // client's address, which the login throttle counts against.
    void Handle(const httplib::Request& req, httplib::Response& res) const;
    size_t maxBodyBytes() const { return config_.maxBodyBytes; }

    // The service's error reply, for requests refused before they reach `Handle`.
    static void Refuse(httplib::Response& res, int status, const std::string& description);

    static int64_t SystemClock();
    // Valid UTF-8 without control characters, 1 to `maxBytes` bytes long.
    static bool IsCleanText(const std::string& text, size_t maxBytes);

private:
    void Route(const httplib::Request& req, httplib::Response& res) const;
    void IssueToken(const httplib::Request& req, httplib::Response& res) const;
    void InsertOrUpdate(const httplib::Request& req, httplib::Response& res) const;
    void SelectRandom(const httplib::Request& req, httplib::Response& res) const;
    void Picture(const std::string& facebookId, const httplib::Request& req, httplib::Response& res) const;
    void Health(httplib::Response& res) const;
    bool HasLiveBearerToken(const httplib::Request& req, httplib::Response& res) const;

    UserStore& store_;
    Config config_;
    Clock clock_;
    mutable LoginThrottle throttle_;
};
