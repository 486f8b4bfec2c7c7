#pragma once
#include "save/ItemModel.h"

// Saved state of one lane of the catalogue.
class LaneModel : public ItemModel {
public:
    static constexpr const char* TypeName = "LaneModel";
    using ItemModel::ItemModel;
};
