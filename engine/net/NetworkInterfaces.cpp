/*
 * Turns the system's linked list of interface addresses into plain entries with numeric text and
 * flags, and answers from such a list whether an outside interface is up. An interface with
 * several addresses appears several times. If listing fails, a warning is logged and the result is
 * empty, which AnyExternalUp reports as false.
 */
#include "engine/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

#include "engine/platform/Debug.h"

std::vector<NetworkInterfaces::Entry> NetworkInterfaces::List() {
    std::vector<Entry> entries;
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) {
        Debug::LogWarning("network interfaces: cannot list them");
        return entries;
    }
    for (const ifaddrs* it = head; it; it = it->ifa_next) {
        // The system also lists interfaces without an address, with a null pointer here.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // Sized for the longer IPv6 text, so it fits both families.
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw =
            family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(it->ifa_addr)->sin6_addr);
        if (!inet_ntop(family, raw, text, sizeof text)) continue;
        Entry e;
        e.name = it->ifa_name ? it->ifa_name : "";
        e.address = text;
        e.isIPv6 = family == AF_INET6;
        e.isUp = (it->ifa_flags & IFF_UP) != 0;
        e.isLoopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        entries.push_back(std::move(e));
    }
    // Names and addresses have been copied into strings by now, so the entries outlive the list.
    freeifaddrs(head);
    return entries;
}

bool NetworkInterfaces::AnyExternalUp(const std::vector<Entry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& e) { return e.isUp && !e.isLoopback && !e.address.empty(); });
}
