#pragma once
#include "engine/runtime/Component.h"

// The championship's entry dialog: 10000 coins to enter.
class ChampionshipsDialog : public Component {
public:
    static constexpr int kFee = 10000;
    GameObject* lobby = nullptr;          // the lobby's main panel
    GameObject* championships = nullptr;  // the bracket screen

    void JoinGame();
    void Close();
};
