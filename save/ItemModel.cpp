/*
 * Writes an item's state as a JSON object with the single member "status", and reads that same
 * member back.
 */
#include "save/ItemModel.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

void ItemModel::WriteJson(std::string& out) const {
    JsonWriter w(out);
    w.BeginObject();
    w.Member("status", status);
    w.EndObject();
}

bool ItemModel::ReadJson(const nlohmann::json& j, ItemModel& out, std::string& error) {
    JsonReader r(j);
    r.Read("status", out.status);
    error = r.error();
    return r.ok();
}
