#pragma once
#include "bowling/BallRoll.h"

// The ball of a LAN match (the pool template "BowlLan"). On the thrower's phone it is the player's
// ball, thrown as in the single-player game, and it tells the other phone the release and then
// its steering every 0.2 s until z 6.5. On the watcher's phone it is a mirror that the match
// controller rolls from those messages; it reads no touches and leaves quietly at z 9.
class MultiPlayerBallController : public BallRoll {
public:
    static constexpr float kSteerFirst = 0.5f;  // seconds from the release to the first steering
    static constexpr float kSteerEvery = 0.2f;
    static constexpr float kSteerUntilZ = 6.5f;
    static constexpr float kMirrorGoneZ = 9.0f;

    bool isController = true;
    float tempAxeH = 0;  // the latest steering read from the player

    MultiPlayerBallController();
    void InitBowl(bool isController);
    // Sends the steering, a tenth of the latest value.
    void SendBallPostionX();
    void FixedUpdate() override;

protected:
    void OnTouchBegan() override;
    void OnReleased() override;
    void OnRolled(float steer) override;
};
