#pragma once
#include <string>

#include "engine/runtime/Component.h"

class Text;

// One venue card of the matchmaking screen ("SceneItem1" to "SceneItem3"): its entry fee and a
// made-up count of players online, which wanders every 3 s while the network is there.
class SceneItem : public Component {
public:
    static constexpr float kWanderEvery = 3.0f;

    int index = 0;  // the venue, 0 to 2, from the card's name
    Text* feeValue = nullptr;
    Text* onlinePerson = nullptr;
    int personNum = 0;
    std::string personDefault;  // the online text as first shown, with its "%"

    // The centred card is full size and lit; the others smaller under their "Black" overlay.
    void SetCentred(bool centred);

    void Awake() override;
    void OnEnable() override;

private:
    void ShowOnline();
    std::string feeDefault_;
};
