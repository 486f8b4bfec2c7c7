#pragma once

// Whether the device can go online, asked before the online features start.
class HttpManage {
public:
    // True when an interface other than loopback is up with an address, or when the setting
    // "network.force" is on (a machine whose only route is loopback, such as a test box with a
    // local profile service).
    static bool GetNetworkStatus();
};
