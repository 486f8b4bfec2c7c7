#pragma once
#include "engine/runtime/Component.h"

class Armature;

// The two animated hints of a game screen: the hand that shows the swipe before a throw and the
// phone that shows the tilt while the ball rolls. One per game scene, reached through `instance`.
class GameHelp : public Component {
public:
    // The physics step while the phone hint was still playing when the ball reached the pins.
    static constexpr float kFineStep = 0.005f;

    static inline GameHelp* instance = nullptr;
    Armature* phoneArmature = nullptr;
    Armature* helpArmature = nullptr;

    // Shows the hand and plays "hand" with its stored repeat count.
    void PlayHelpArmature();
    void StopHelpArmature();
    // Shows the phone and plays "phone" with its stored repeat count.
    void PlayPhoneArmature();
    // Called every physics step the rolling ball is at the pins: if the phone hint still plays, the
    // physics step becomes 0.005 s for the rest of the throw and the phone stops and hides.
    void StopPhoneArmature();

    void Awake() override;
    void OnDestroy() override;
};
