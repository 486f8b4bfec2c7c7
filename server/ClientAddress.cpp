/*
 * Turns address text into a counting key and picks the client's address out of a proxy header.
 * Both methods let inet_pton decide what is an address and fall back to an input string when it
 * refuses.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <cstring>

std::string ClientAddress::Key(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return address;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return address;
    char text[INET6_ADDRSTRLEN] = {};
    // Must come before the masking below: the IPv4 part sits in the last four bytes, so zeroing
    // them would give all mapped addresses one key.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        std::memcpy(&v4, &v6.s6_addr[12], sizeof v4);
        return inet_ntop(AF_INET, &v4, text, sizeof text) ? text : address;
    }
    std::memset(&v6.s6_addr[8], 0, 8);
    if (!inet_ntop(AF_INET6, &v6, text, sizeof text)) return address;
    return std::string(text) + "/64";
}

std::string ClientAddress::Forwarded(const std::string& forwardedFor, const std::string& peer) {
    size_t comma = forwardedFor.rfind(',');
    std::string last = forwardedFor.substr(comma == std::string::npos ? 0 : comma + 1);
    size_t start = last.find_first_not_of(" \t");
    size_t end = last.find_last_not_of(" \t");
    if (start == std::string::npos) return peer;
    last = last.substr(start, end - start + 1);
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, last.c_str(), &v4) == 1 || inet_pton(AF_INET6, last.c_str(), &v6) == 1)
        return last;
    return peer;
}
