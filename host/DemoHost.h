#pragma once
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

// A host for playing on the desktop: every call is logged; a rewarded video is a short advert
// panel that answers "Ok" when it has run (or "Closed" when skipped); a payment asks for a
// confirmation that says no money is charged and answers PurchaseSuccess or PurchaseFailed; a
// Facebook login answers with a local demo profile; the back call leaves the game. Adverts and
// videos are always ready.
class DemoHost : public HostBridge {
public:
    // Seconds a demo video runs before it pays.
    static constexpr float kVideoSeconds = 3.0f;

    std::string Call(const std::string& method, const std::vector<std::string>& args) override;

    // The demo profile a login answers with ("<id>|<name>"), from the settings.
    static std::string DemoProfile();
};
