/*
 * Shows one gem pack of the catalogue and, on a click, asks the host to take payment for it; label
 * and request both use PriceText, so the two amounts agree.
 */
#include "lobby/GemsItem.h"

#include "core/SoundManage.h"
#include "engine/ui/Text.h"
#include "host/FunctionInterface.h"
#include "lobby/Utils.h"
#include "save/ProductConfig.h"

std::string GemsItem::PriceText(float price) {
    return Utils::DecimalText(price);
}

void GemsItem::Start() {
    if (index < 0 || static_cast<size_t>(index) >= ProductConfig::gems.size()) return;
    const auto& pack = ProductConfig::gems[static_cast<size_t>(index)];
    if (gemsNum) gemsNum->SetText("x" + Utils::MoneyFormat(pack.gemsNum));
    if (gemsPrice) gemsPrice->SetText("$ " + PriceText(pack.gemsPrice));
}

void GemsItem::BtnOnClick() {
    // An index outside the catalogue leaves the button without effect, click sound included.
    if (index < 0 || static_cast<size_t>(index) >= ProductConfig::gems.size()) return;
    const auto& pack = ProductConfig::gems[static_cast<size_t>(index)];
    if (SoundManage::Instance) SoundManage::Instance->BtnClick();
    FunctionInterface::Pay(pack.gemsId, PriceText(pack.gemsPrice));
}
