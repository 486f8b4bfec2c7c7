#pragma once
#include "engine/runtime/Component.h"

class Button;
class DialogBase;

// The seven-day check-in: the n-th check-in, on any day without one so far, pays the n-th reward
// of the catalogue; after the seventh the feature is over.
class CheckInDialog : public Component {
public:
    Button* checkIn = nullptr;  // the check-in button
    // The dialog layer, which opens the battle-pass offer after this dialog has gone.
    DialogBase* dialogs = nullptr;

    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kOfferDelay = 1.0f;
    // The check-in items the catalogue's check-in rewards grant.
    static constexpr int kCheckInBall = 4;
    static constexpr int kCheckInPin = 2;

    void OnEnable() override;
    void CheckIn();
    void CloseDialog();

    // A check-in can be made now: fewer than seven so far (a count the catalogue has a reward
    // for) and none today.
    static bool CanCheckIn();
};
