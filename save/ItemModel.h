#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

// The saved state of one catalogue item; BallModel, PinModel and LaneModel are its named kinds.
class ItemModel {
public:
    int32_t status = 0;  // 0 locked, 1 owned

    ItemModel() = default;
    explicit ItemModel(int32_t status_) : status(status_) {}

    void WriteJson(std::string& out) const;
    static bool ReadJson(const nlohmann::json& j, ItemModel& out, std::string& error);
};
