/*
 * Routes named host answers to registered callbacks through one process-wide map; no lock guards
 * it, so registration and delivery belong on one thread.
 */
#include "engine/platform/HostBridge.h"

#include <map>
#include <utility>

#include "engine/platform/Debug.h"

namespace {
std::map<std::string, HostBridge::Receiver>& Receivers() {
    static std::map<std::string, HostBridge::Receiver> receivers;
    return receivers;
}
}  // namespace

void HostBridge::SetReceiver(const std::string& answer, Receiver receiver) {
    Receivers()[answer] = std::move(receiver);
}

void HostBridge::ClearReceiver(const std::string& answer) {
    Receivers().erase(answer);
}

void HostBridge::Deliver(const std::string& answer, const std::string& msg) {
    auto it = Receivers().find(answer);
    // An empty function can be registered too; calling it would throw, so it counts as no
    // receiver.
    if (it == Receivers().end() || !it->second) {
        Debug::LogWarning("host answer " + answer + " has no receiver");
        return;
    }
    // A copy: the receiver may replace or clear itself.
    Receiver receiver = it->second;
    receiver(msg);
}
