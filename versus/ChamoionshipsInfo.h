#pragma once
#include "engine/runtime/Component.h"

class Player;

// The pairing announcement of the championship: both players' boxes slide in, "VS" plays, and it
// closes itself after 4 s.
class ChamoionshipsInfo : public Component {
public:
    static constexpr float kShown = 4.0f;
    GameObject* icon1 = nullptr;  // "IconRound"/"HeadIcon", "Name", "Level"/"Value"
    GameObject* icon2 = nullptr;
    GameObject* vsAnim = nullptr;

    void ShowPlayer(const Player* player1, const Player* player2);
    void CloseInfo();
};
