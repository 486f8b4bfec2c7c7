#pragma once
#include <cstdint>

// The saved state of one catalogue item; BallModel, PinModel and LaneModel are its named kinds.
class ItemModel {
public:
    int32_t status = 0;  // 0 locked, 1 owned

    ItemModel() = default;
    explicit ItemModel(int32_t status_) : status(status_) {}

    // The saved members in file order, with the value each takes when absent or damaged.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("status", self.status, 0);
    }
};
