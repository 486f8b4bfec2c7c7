#pragma once
#include "engine/platform/HostBridge.h"

// The desktop default: there is no host, so every call does nothing and every query answers false.
class NoHost : public HostBridge {
public:
    std::string Call(const std::string&, const std::vector<std::string>&) override { return {}; }
};
