#pragma once
#include <array>

#include "bowling/BallRoll.h"
#include "engine/flow/Tween.h"

class VSPlayerBowlManage;

// The ball of a versus game (the pool template "BowlVS"), in one of two modes chosen per throw.
// Player mode is the single-player throw, with the score panel hidden at the touch and the throw
// announced with ShopAnim "0" so the shot clock stops. Computer mode throws itself: a few sideways
// moves to random start places, a back-swing, a short hold, the release (ShopAnim "1"), then a
// deterministic roll that steers toward the head pin on a full rack, or toward the rearmost
// rightmost pin still standing on a partly cleared one.
class VSPlayerBallController : public BallRoll {
public:
    // The computer's throw, in named constants.
    static constexpr int kMaxSideMoves = 3;           // sideways moves drawn from 0 to this
    static constexpr float kFirstMoveAfter = 2.0f;    // seconds before the first move of a new ball
    static constexpr float kMoveMin = 0.5f;           // a move's length in seconds, from here ...
    static constexpr float kMoveMax = 1.0f;           // ... to here (excluded)
    static constexpr float kBackSwingStep = 0.0161f;  // up and back per physics step
    static constexpr float kBackSwingHeight = 0.45f;  // the swing ends above this
    static constexpr float kHoldSeconds = 0.5f;       // held up before committing
    static constexpr float kReleaseDelay = 0.05f;     // from committing to letting go
    static constexpr float kFullRackBand = 0.1f;      // a full rack is met within this of the head pin
    static constexpr float kFullRackDrift = 0.1f;     // sideways per unit forward, toward that band
    static constexpr float kHomingDrift = 0.05f;      // sideways per unit forward, toward the aimed pin
    static constexpr float kCameraBehind = 1.3f;      // the camera's distance behind the computer's ball
    static constexpr float kFineStep = 0.005f;        // the physics step near the pins

    // Where each pin stands across the lane, by pin index; the rack template numbers them so.
    static constexpr std::array<float, 10> bottlePostionX{0,     -0.125f, 0.125f,  -0.25f, 0,
                                                          0.25f, -0.375f, -0.125f, 0.125f, 0.375f};

    bool isController = true;  // true: the local player throws it; false: the computer does
    int aiMoveTime = 0;        // sideways moves still to make
    // Seconds to the next sideways move, then the length of the move made. Only a new component
    // starts it at kFirstMoveAfter; a ball taken from the pool again keeps what it held.
    float moveTime = kFirstMoveAfter;
    std::array<float, 5> aiPostion{-0.2f, -0.1f, 0, 0.1f, 0.2f};  // the sideways moves' targets
    bool isAiShoot = false;                                       // committed to the throw
    float aiShootTime = kHoldSeconds;
    float aiBallRunTime = kReleaseDelay;
    int aiUnDownBottleCount = 10;  // pins standing when the ball was made
    int unDownBottleNumber = 0;    // the pin aimed at on a partly cleared rack
    float tempx = 0;               // the sideways part of the computer's direction this step

    VSPlayerBallController();

    // Prepares a freshly spawned ball for one throw. The rack may be null in player mode; in
    // computer mode it says which pins stand (a missing rack counts as a full one).
    void InitBowl(bool isController, VSPlayerBowlManage* bottleManage);
    // The shot clock ran out: the computer commits at once (any sideways moves left are still
    // made, the back-swing is skipped); the player's ball goes from where it stands.
    void AutoShoot(bool isAi);
    // The sideways direction the computer steers with from lateral place x.
    float Steering(float x) const;

    void FixedUpdate() override;

protected:
    void OnTouchBegan() override;
    void OnReleased() override;

private:
    void ComputerStep();
    void SideMove();
    void LetGo();

    bool released_ = false;  // the computer's ball rolls on its own
    Tween sideMove_;
    Tween shadowMove_;
};
