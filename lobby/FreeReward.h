#pragma once
#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class Button;
class Text;

// The lobby's free-coins button: it counts down to the free coins, then pays 500 of them for a
// rewarded video and starts counting again.
class FreeReward : public Component {
public:
    Text* freeCoinsTime = nullptr;
    bool isReady = true;  // the button still has to be switched on once the coins are ready

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShowVideo();
    void FreeCoinsReset(const EventData& data);

private:
    Button* button() const;
};
