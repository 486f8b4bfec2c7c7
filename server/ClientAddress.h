#pragma once
#include <string>

// The address a request is counted against, for the connection cap and the login throttle.
struct ClientAddress {
    // IPv4 addresses as they are (an IPv4-mapped IPv6 address counts as its IPv4 one); IPv6
    // addresses by their /64 prefix, the smallest block one subscriber is usually given. Text
    // that is no address is returned unchanged.
    static std::string Key(const std::string& address);

    // The client named by the last X-Forwarded-For entry, which is the one the proxy itself
    // added; `peer` when the header holds no address there.
    static std::string Forwarded(const std::string& forwardedFor, const std::string& peer);
};
