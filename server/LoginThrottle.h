#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// Slows and then stops password guessing, address by address: an address gets a few attempts at
// full speed, then one attempt per growing wait, then none for a while. A correct password
// clears the address's record. Only the guessing address is held back; the account stays open to
// every other address. Safe to call from several threads.
class LoginThrottle {
public:
    struct Rules {
        int freeAttempts = 5;          // failed attempts an address may make back to back
        int maxAttempts = 20;          // failed attempts before the address is shut out
        int64_t maxWaitSeconds = 60;   // the wait doubles from 1 s after the free attempts, up to this
        int64_t lockoutSeconds = 900;  // how long a shut-out address is refused
        int64_t forgetSeconds = 900;   // a record with no attempt for this long is dropped
        size_t maxAddresses = 100000;  // records kept; the oldest go first when full
    };

    LoginThrottle() : LoginThrottle(Rules{}) {}
    explicit LoginThrottle(Rules rules) : rules_(rules) {}

    // Whether `address` may try a password now; when not, `retryAfter` is the wait in seconds.
    // An admitted attempt counts as failed until Succeeded says otherwise, so attempts sent side
    // by side are counted before any of them is answered.
    bool Admit(const std::string& address, int64_t now, int64_t& retryAfter);
    void Succeeded(const std::string& address);

private:
    struct Record {
        int attempts = 0;
        int64_t last = 0;
        int64_t lockedUntil = 0;
    };
    int64_t NextAllowed(const Record& r) const;
    bool Forgotten(const Record& r, int64_t now) const;
    void MakeRoom(int64_t now);

    const Rules rules_;
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};
