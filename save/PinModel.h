#pragma once
#include "save/ItemModel.h"

// Saved state of one pin set of the catalogue.
class PinModel : public ItemModel {
public:
    static constexpr const char* TypeName = "PinModel";
    using ItemModel::ItemModel;
};
