/*
 * Checks which network interfaces count as a connection, using made-up entries and the machine's
 * own list, and that a setting can force the answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/DefaultSettings.h"
#include "core/HttpManage.h"
#include "engine/net/NetworkInterfaces.h"
#include "engine/platform/Settings.h"

TEST(HttpManage, OnlyANonLoopbackInterfaceThatIsUpCounts) {
    using Entry = NetworkInterfaces::Entry;
    // The three flags are IPv6, up and loopback, in that order.
    const Entry lo{"lo", "127.0.0.1", false, true, true};
    const Entry lo6{"lo", "::1", true, true, true};
    const Entry ethDown{"eth0", "192.168.1.20", false, false, false};
    const Entry wlan6{"wlan0", "fe80::1", true, true, false};
    const Entry eth{"eth0", "192.168.1.20", false, true, false};
    EXPECT_FALSE(NetworkInterfaces::AnyExternalUp({}));
    EXPECT_FALSE(NetworkInterfaces::AnyExternalUp({lo, lo6, ethDown}));
    EXPECT_TRUE(NetworkInterfaces::AnyExternalUp({lo, wlan6}));
    EXPECT_TRUE(NetworkInterfaces::AnyExternalUp({ethDown, eth}));

    // The listing itself reports loopback as loopback.
    for (const Entry& e : NetworkInterfaces::List()) {
        // A machine without this address simply has nothing to check here.
        if (e.address == "127.0.0.1") {
            EXPECT_TRUE(e.isLoopback);
        }
    }
}

TEST(HttpManage, TheForceSettingReportsANetwork) {
    // Off by default, so only the override below can force the result.
    EXPECT_EQ(DefaultSettings().at("network.force"), false);
    Settings::Reset();
    ASSERT_TRUE(Settings::ApplyOverride("network.force=true"));
    EXPECT_TRUE(HttpManage::GetNetworkStatus());
    // Settings are shared, so the forced value must not reach later tests.
    Settings::Reset();
}
