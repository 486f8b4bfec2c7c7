/*
 * Shows one page at a time and fills an item page with entries on its first showing. Enabling the
 * panel returns it to the first tab.
 */
#include "lobby/Shop.h"

#include <string>

#include "core/SoundManage.h"
#include "engine/runtime/GameObject.h"
#include "lobby/ShopItem.h"

void Shop::OnEnable() {
    ShowShop(0);
}

void Shop::ShowShop(int tab) {
    if (tab < 0 || tab >= static_cast<int>(pages.size())) return;
    index = tab;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == tab);
    // Tabs 3 and 4 pass the check above but are turned away by ShowItem, which builds entries for
    // tabs 0 to 2.
    ShowItem(tab);
}

void Shop::ShowItem(int tab) {
    if (tab < 0 || tab >= kItemTabs) return;
    Transform* container = shopItemContent[static_cast<size_t>(tab)];
    const EntryMaker& make = shopItemObject[static_cast<size_t>(tab)];
    // Each tab is filled once.
    if (!container || !make || container->childCount() > 0) return;
    // The order must follow the tab numbers, as `tab` picks from it.
    const ShopItem::Kind* kinds[] = {&ShopItem::BallKind(), &ShopItem::PinKind(), &ShopItem::LaneKind()};
    const size_t count = kinds[tab]->count();
    for (size_t i = 0; i < count; ++i) {
        ShopItem* entry = make(container);
        if (!entry) return;
        // Set before Init, which uses it to look up the item.
        entry->index = static_cast<int>(i);
        // Named by position, so a script or a test can reach one card.
        entry->gameObject->name = "Item" + std::to_string(i);
        entry->Init();
    }
}

void Shop::CloseShop() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    gameObject->SetActive(false);
}
