/*
 * Keeps one record per address under a single mutex. Admit drops an expired record, makes room if
 * needed, then compares the time with NextAllowed and counts the attempt; Succeeded erases the
 * record.
 */
#include "server/LoginThrottle.h"

#include <algorithm>

int64_t LoginThrottle::NextAllowed(const Record& r) const {
    if (r.lockedUntil > 0) return r.lockedUntil;
    if (r.attempts < rules_.freeAttempts) return r.last;
    // With the default rules, 5 attempts give a 1 s wait, 8 give 8 s, and 11 give 60 s instead of
    // 64. The limit of 30 keeps the shift in range.
    const int doublings = std::min(r.attempts - rules_.freeAttempts, 30);
    return r.last + std::min<int64_t>(int64_t{1} << doublings, rules_.maxWaitSeconds);
}

bool LoginThrottle::Forgotten(const Record& r, int64_t now) const {
    return r.lockedUntil > 0 ? now >= r.lockedUntil : now - r.last >= rules_.forgetSeconds;
}

// The caller holds the mutex. Expired records go first; live ones go only if the table is still
// full.
void LoginThrottle::MakeRoom(int64_t now) {
    std::erase_if(records_, [&](const auto& entry) { return Forgotten(entry.second, now); });
    while (records_.size() >= rules_.maxAddresses && !records_.empty()) {
        auto oldest = std::min_element(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
            return a.second.last < b.second.last;
        });
        records_.erase(oldest);
    }
}

bool LoginThrottle::Admit(const std::string& address, int64_t now, int64_t& retryAfter) {
    std::lock_guard lock(mutex_);
    auto found = records_.find(address);
    if (found != records_.end() && Forgotten(found->second, now)) {
        records_.erase(found);
        found = records_.end();
    }
    if (found == records_.end()) {
        if (records_.size() >= rules_.maxAddresses) MakeRoom(now);
        found = records_.emplace(address, Record{}).first;
    }
    Record& r = found->second;
    const int64_t allowed = NextAllowed(r);
    if (now < allowed) {
        retryAfter = allowed - now;
        return false;
    }
    ++r.attempts;
    r.last = now;
    // The attempt that reaches the limit is still admitted; the lockout holds back those after it.
    if (r.attempts >= rules_.maxAttempts) r.lockedUntil = now + rules_.lockoutSeconds;
    return true;
}

void LoginThrottle::Succeeded(const std::string& address) {
    std::lock_guard lock(mutex_);
    records_.erase(address);
}
