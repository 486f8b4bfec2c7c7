#pragma once
#include <functional>
#include <string>
#include <vector>

// The application the game runs inside (on a phone, the host activity). The game calls it by method
// name with text arguments; the host answers some calls later through named answers, which reach
// the receiver the game registered for that name.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls a host method and returns its result text ("" when it has none). Main thread only; it
    // returns without waiting for the host's work.
    virtual std::string Call(const std::string& method, const std::vector<std::string>& args) = 0;

    using Receiver = std::function<void(const std::string& msg)>;
    // One receiver per answer name ("VideoRewardResult", ...); a later one replaces the earlier.
    static void SetReceiver(const std::string& answer, Receiver receiver);
    static void ClearReceiver(const std::string& answer);
    // Hands an answer to its receiver on the main thread; an answer nobody receives is logged and
    // dropped.
    static void Deliver(const std::string& answer, const std::string& msg);
};
