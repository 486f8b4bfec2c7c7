/*
 * Writes battle-pass progress as one JSON object and reads it back under the same three member
 * names, so a renamed key has to change in both methods.
 */
#include "core/BattlePass.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

void BattlePass::WriteJson(std::string& out) const {
    JsonWriter w(out);
    w.BeginObject();
    w.Member("passStatus", passStatus);
    w.Member("passLevel", passLevel);
    w.Member("passExp", passExp);
    w.EndObject();
}

bool BattlePass::ReadJson(const nlohmann::json& j, BattlePass& out, std::string& error) {
    JsonReader r(j);
    r.Read("passStatus", out.passStatus);
    r.Read("passLevel", out.passLevel);
    r.Read("passExp", out.passExp);
    error = r.error();
    return r.ok();
}
