#pragma once
#include <array>
#include <functional>

#include "engine/runtime/Component.h"

class ShopItem;

// The shop panel: balls, pin sets and lanes on three tabs, each tab filled with one entry per
// catalogue item the first time it is shown; the coin and gem packs on two more.
class Shop : public Component {
public:
    static constexpr int kItemTabs = 3;  // balls, pin sets, lanes
    // Builds one entry of a tab under its container and returns its component.
    using EntryMaker = std::function<ShopItem*(Transform* container)>;

    std::array<Transform*, kItemTabs> shopItemContent{};  // the three containers
    std::array<EntryMaker, kItemTabs> shopItemObject;     // the three entry templates
    std::array<GameObject*, kItemTabs + 2> pages{};       // what each tab shows
    int index = 0;

    void OnEnable() override;
    // The tab buttons: 0 balls, 1 pin sets, 2 lanes, 3 coin packs, 4 gem packs.
    void ShowShop(int index);
    void ShowItem(int index);
    void CloseShop();
};
