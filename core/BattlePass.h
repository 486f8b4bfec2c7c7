#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

// Battle-pass progress.
class BattlePass {
public:
    static constexpr const char* TypeName = "BattlePass";

    bool passStatus = false;  // bought and active
    int32_t passLevel = 0;
    int32_t passExp = 0;  // whole seconds towards the next level

    BattlePass() = default;
    BattlePass(bool passStatus_, int32_t passLevel_, int32_t passExp_)
        : passStatus(passStatus_), passLevel(passLevel_), passExp(passExp_) {}

    void WriteJson(std::string& out) const;
    static bool ReadJson(const nlohmann::json& j, BattlePass& out, std::string& error);
};
