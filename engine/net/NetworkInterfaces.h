#pragma once
#include <string>
#include <vector>

// The machine's network interfaces, one entry per address, as the operating system reports them.
class NetworkInterfaces {
public:
    struct Entry {
        std::string name;     // "lo", "eth0", "wlan0"
        std::string address;  // numeric text, "192.168.1.20" or "fe80::1"
        bool isIPv6 = false;
        bool isUp = false;
        bool isLoopback = false;
    };

    static std::vector<Entry> List();
    // True when some interface other than loopback is up with an address.
    static bool AnyExternalUp(const std::vector<Entry>& entries);
};
