/*
 * Shows a coin pack's amount and gem price, and on a click either reports a lack of gems or asks
 * for the exchange by raising an event.
 */
#include "lobby/CoinsItem.h"

#include <string>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/ui/Text.h"
#include "lobby/Utils.h"
#include "save/ProductConfig.h"

void CoinsItem::Start() {
    // An index outside the catalogue leaves both texts as they are, and BtnOnClick ignores it
    // likewise.
    if (index < 0 || static_cast<size_t>(index) >= ProductConfig::coins.size()) return;
    const auto& pack = ProductConfig::coins[static_cast<size_t>(index)];
    if (coinsNum) coinsNum->SetText("x" + Utils::MoneyFormat(pack.coinsNum));
    if (coinsPrice) coinsPrice->SetText(Utils::MoneyFormat(pack.gemPrice));
}

void CoinsItem::BtnOnClick() {
    const auto& player = GlobalVariable::currentPlayer;
    if (index < 0 || static_cast<size_t>(index) >= ProductConfig::coins.size() || !player) return;
    const auto& pack = ProductConfig::coins[static_cast<size_t>(index)];
    SoundManage* sound = SoundManage::Instance;
    // Holding exactly the price is enough: 100 gems buy a pack for 100.
    if (player->playerJewel < pack.gemPrice) {
        if (sound) sound->NoMoney();
        EventsManage::GetInstance()->TriigerEvent(EventsKey::GameMessgae, std::string("Lack of gems"));
        return;
    }
    if (sound) sound->BtnClick();
    // No balance changes here; the message carries both amounts, such as "CAJD|5000|100" for 5000
    // coins at 100 gems.
    EventsManage::GetInstance()->TriigerEvent(
        EventsKey::GameMoneyTips,
        "CAJD|" + std::to_string(pack.coinsNum) + "|" + std::to_string(pack.gemPrice));
}
