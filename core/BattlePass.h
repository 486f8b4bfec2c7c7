#pragma once
#include <cstdint>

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

    // The saved members in file order, with the value each takes when absent or damaged.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("passStatus", self.passStatus, false);
        field("passLevel", self.passLevel, 1);
        field("passExp", self.passExp, 0);
    }
};
