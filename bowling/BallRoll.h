#pragma once
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

class Camera;
class Rigidbody;

// The throw and roll of a player's ball, one per ball object. While the ball waits at the foul line
// the finger aims it sideways and winds it up; an upward swipe releases it; then every physics step
// rolls it on down the lane, faster and faster, spinning, steered by the tilt, with its shadow under
// it and the camera following, until it passes the pins and removes itself with BowlOutArea. The
// single-player, versus and LAN balls are faces over it; what they do differently is in Rules and
// in the hooks.
class BallRoll : public Component {
public:
    struct Rules {
        // Where the shadow rides: its height and how far ahead of the ball.
        float shadowHeight = 0.0302f;
        float shadowForward = 0.12f;
        // The shadow goes back to the pool the moment the ball crosses the out-of-area line; else
        // it goes with the ball at the next step.
        bool shadowLeavesAtOutLine = true;
    };

    // Throw constants.
    static constexpr float kDeadZone = 0.1f;       // of the screen height, at the bottom
    static constexpr float kAimBelow = 650.0f;     // pixels x scaleY
    static constexpr float kAimDepth = 1.4f;       // world units in front of the camera
    static constexpr float kWindUpRate = 0.0001f;  // world units per pixel per physics step
    static constexpr float kWindUpHeight = 0.45f;
    static constexpr float kLateralFactor = 0.12f;
    static constexpr float kSpinFactor = 2.8f;
    static constexpr float kCameraSwitchZ = 7.0f;
    static constexpr float kThrowStep = 0.02f;  // the physics step while throwing and rolling
    static constexpr float kStartSpeed = 4.5f;
    static constexpr float kShadowSpawnHeight = 0.1f;
    // A rolling ball held up by something for this long is treated as out of the area, so every
    // throw ends (a free roll down the lane takes about 3.5 s).
    static constexpr float kMaxRollSeconds = 10.0f;

    Transform* ballTrans = nullptr;
    Rigidbody* ballRigidbody = nullptr;
    Transform* ballShadow = nullptr;
    Transform* mainCamera = nullptr;
    static inline bool pushed = false;  // the ball in play has been released; one value for all balls
    Vector3 startVector;                // pointer position where the current touch began
    float speed = kStartSpeed;
    float acceleration = 0.5f;
    Vector3 eulerAngleVelocity{100, 0, 0};
    bool isPlaySound = false;
    bool isOutArea = false;

    // Prepares the ball for a throw, right after it is spawned.
    void InitBowl();
    // The rolling sound.
    void RollBall();

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    BallRoll();
    explicit BallRoll(Rules rules);

    // What a face adds at these moments of the throw.
    virtual void OnTouchBegan() {}
    virtual void OnReleased() {}
    virtual void OnRolled(float /*steer*/) {}

    // Lets the ball go down the lane from where it stands: dynamic body, rolling sound, the hints
    // switch from the hand to the phone, the shadow shows.
    void Release();
    // One step of forward roll: speed grows, the ball spins about its own axes and moves by
    // (lateral, 0, 1) x speed x dt from wherever it is.
    void Roll(float lateral, float dt);
    // The shadow under the ball, `lateral` to its side.
    void PlaceShadow(float lateral);
    // The ball (and its shadow, if still out) back to the pool, and BowlOutArea.
    void Remove();
    // Whether the ball has left the play area: past the out line, not a number, or rolling too long.
    bool LeftPlayArea() const;
    void ShowShadow(bool on);

private:
    void TouchStep();
    void RollingStep();

    Rules rules_;
    Camera* camera_ = nullptr;
    float rollSeconds_ = 0;
    // A frame may run no physics step; the touch edges it saw are kept for the next step.
    int lastStepFrame_ = -1;
    bool pressKept_ = false;
    Vector3 pressKeptAt_;
    bool liftKept_ = false;
};
