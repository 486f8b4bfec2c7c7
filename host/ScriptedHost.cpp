/*
 * Call records the method with its arguments, then looks up a result by method name alone, giving
 * an empty string when none was set. Answers go out separately, when the test calls Answer.
 */
#include "host/ScriptedHost.h"

#include <utility>

std::string ScriptedHost::Call(const std::string& method, const std::vector<std::string>& args) {
    calls.push_back({method, args});
    auto it = results_.find(method);
    return it == results_.end() ? std::string() : it->second;
}

void ScriptedHost::SetResult(const std::string& method, std::string result) {
    results_[method] = std::move(result);
}

void ScriptedHost::Answer(const std::string& answer, const std::string& msg) const {
    HostBridge::Deliver(answer, msg);
}

std::vector<std::string> ScriptedHost::Methods() const {
    std::vector<std::string> names;
    for (const HostCall& c : calls) names.push_back(c.method);
    return names;
}
