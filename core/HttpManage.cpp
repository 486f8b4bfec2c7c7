/*
 * Lets the setting decide first, and lists the network interfaces only when it is off.
 */
#include "core/HttpManage.h"

#include "engine/net/NetworkInterfaces.h"
#include "engine/platform/Settings.h"

bool HttpManage::GetNetworkStatus() {
    if (Settings::GetBool("network.force")) return true;
    return NetworkInterfaces::AnyExternalUp(NetworkInterfaces::List());
}
