#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

// A host for tests: records every call, returns scripted results, and answers through the same
// path a real host uses.
class ScriptedHost : public HostBridge {
public:
    struct HostCall {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const HostCall&) const = default;
    };

    std::string Call(const std::string& method, const std::vector<std::string>& args) override;

    // What `method` returns from now on ("true" makes a readiness query answer yes).
    void SetResult(const std::string& method, std::string result);
    // Answers as the host would, e.g. Answer("VideoRewardResult", "Ok").
    void Answer(const std::string& answer, const std::string& msg) const;

    std::vector<std::string> Methods() const;  // the called method names, in call order

    std::vector<HostCall> calls;

private:
    std::map<std::string, std::string> results_;
};
