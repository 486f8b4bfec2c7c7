#pragma once
#include "save/ItemModel.h"

// Saved state of one ball of the catalogue.
class BallModel : public ItemModel {
public:
    static constexpr const char* TypeName = "BallModel";
    using ItemModel::ItemModel;
};
