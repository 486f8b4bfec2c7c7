/*
 * Turns pointer input into a throw and moves the ball down the lane in fixed physics steps.
 * InitBowl has to run first: it sets ballTrans, which the steps use without a null check. Update
 * only keeps press and lift edges for FixedUpdate, which aims and winds up the ball until Release
 * sets pushed, and from then on calls RollingStep. Once LeftPlayArea holds, the ball is marked,
 * and the next step hands it to Remove, which ends the throw with BowlOutArea.
 */
#include "bowling/BallRoll.h"

#include <cmath>

#include "bowling/GameHelp.h"
#include "bowling/RackPin.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/flow/ObjectPool.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"

BallRoll::BallRoll() = default;
BallRoll::BallRoll(Rules rules) : rules_(rules) {}

void BallRoll::InitBowl() {
    ballTrans = transform;
    if (ObjectPool* pool = GlobalVariable::gamePool) {
        ballShadow = pool->Spawn("BallShadow");
        if (ballShadow) {
            ballShadow->SetPosition({0, kShadowSpawnHeight, ballTrans->position().z});
            ballShadow->SetRotation(Quaternion::identity());
        }
    }
    camera_ = Camera::main();
    mainCamera = camera_ ? camera_->transform : nullptr;
    ballRigidbody = GetComponent<Rigidbody>();
    // Kinematic while it waits, so that physics does not pull the ball away as TouchStep places
    // it; Release undoes this.
    if (ballRigidbody)
        ballRigidbody->SetKinematic(true);
    else
        Debug::LogWarning("Ball " + name() + " has no rigid body; it moves by its transform");

    speed = kStartSpeed;
    // This sets the step for the whole game, not just this ball: 0.02 s is 50 steps per second, so
    // at 60 frames per second some frames run no step.
    Time::fixedDeltaTime = kThrowStep;
    isOutArea = false;
    pushed = false;
    isPlaySound = false;
    rollSeconds_ = 0;
    pressKept_ = liftKept_ = false;
}

void BallRoll::LateUpdate() {
    // A ball spawned by the last throw waits, still, behind the result panel: it is not drawn, from
    // the frame the game ends in.
    if (!GlobalVariable::isGameOver) return;
    if (auto* looks = GetComponent<MeshRenderer>()) looks->SetEnabled(false);
    ShowShadow(false);
}

void BallRoll::Update() {
    // A step in this frame has already read the edges from Input; keeping them too would replay
    // the press at the next step.
    if (lastStepFrame_ == Time::frameCount) return;
    if (Input::GetMouseButtonDown(0)) {
        pressKept_ = true;
        // The pointer may move before the next step, and the drag must be measured from where the
        // press landed.
        pressKeptAt_ = Input::mousePosition();
    }
    if (Input::GetMouseButtonUp(0)) liftKept_ = true;
}

void BallRoll::RollBall() {
    if (SoundManage::Instance) SoundManage::Instance->RollBall();
}

void BallRoll::FixedUpdate() {
    lastStepFrame_ = Time::frameCount;
    if (isOutArea || GlobalVariable::isGameOver) {
        Remove();
        return;
    }
    if (pushed) {
        RollingStep();
    } else {
        const bool kept = pressKept_;
        const Vector3 pressedAt = kept ? pressKeptAt_ : Input::mousePosition();
        const bool began = kept || Input::GetMouseButtonDown(0);
        const bool ended = liftKept_ || Input::GetMouseButtonUp(0);
        // Cleared before the dead-zone return below, so a press dropped there does not come back
        // in a later step.
        pressKept_ = liftKept_ = false;
        const float deadZone = Screen::height * kDeadZone;
        if (Input::mousePosition().y < deadZone) return;
        if (Input::touchCount() <= 1) {
            if (began && pressedAt.y >= deadZone) {
                startVector = pressedAt;
                OnTouchBegan();
            }
            // Comes after the press is handled, so a touch that began in this step is already
            // measured from its own start.
            if (Input::GetMouseButton(0)) TouchStep();
            if (ended) startVector = Vector3::zero();
        }
    }
    if (LeftPlayArea()) {
        // Only a mark: the ball stays for one more step. Remove checks IsSpawned as well, so a
        // shadow despawned here is not despawned twice.
        isOutArea = true;
        if (rules_.shadowLeavesAtOutLine && ballShadow && GlobalVariable::gamePool &&
            GlobalVariable::gamePool->IsSpawned(ballShadow)) {
            GlobalVariable::gamePool->Despawn(ballShadow);
        }
    }
}

void BallRoll::TouchStep() {
    const Vector3 pointer = Input::mousePosition();
    const float dy = pointer.y - startVector.y;
    if (dy > GlobalVariable::minDragDistance * GlobalVariable::scaleX) Release();
    if (dy < 0) {
        ShowShadow(false);
        if (ballTrans->position().y <= kWindUpHeight) {
            // The lift depends on how far down the finger is, not on its movement, so holding it
            // still keeps winding. At 100 pixels below the start, each step moves the ball 0.01 up
            // and 0.01 back until its height passes kWindUpHeight.
            const float d = std::fabs(dy) * kWindUpRate;
            ballTrans->SetPosition(ballTrans->position() + Vector3{0, d, -d});
        }
    }
    if (pointer.y < kAimBelow * GlobalVariable::scaleY && camera_) {
        Vector3 p = ballTrans->position();
        // Only x is taken from the pointer; height and depth stay as the wind-up left them.
        p.x = camera_->ScreenToWorldPoint({pointer.x, pointer.y, kAimDepth}).x;
        ballTrans->SetPosition(p);
    }
}

void BallRoll::Release() {
    pushed = true;
    if (ballRigidbody) ballRigidbody->SetKinematic(false);
    RollBall();
    if (GameHelp::instance) {
        GameHelp::instance->StopHelpArmature();
        GameHelp::instance->PlayPhoneArmature();
    }
    ShowShadow(true);
    // Last, so a face finds the ball already dynamic and its shadow shown.
    OnReleased();
}

void BallRoll::RollingStep() {
    const float dt = Time::fixedDeltaTime;
    const float tilt = Input::acceleration().x;
    const float axis = Input::GetAxis("Horizontal");
    // Tilt steers only while the axis is zero: tilt 0.3 with axis 0 gives 0.3, with axis 1 it
    // gives 1.
    const float steer = tilt != 0 && axis == 0 ? tilt : axis;
    Roll(kLateralFactor * steer, dt);
    // Roll has already raised speed, so the shadow shifts sideways by the same amount as the
    // ball's own step.
    PlaceShadow(kLateralFactor * steer * speed * dt);
    if (mainCamera) {
        if (ballTrans->position().z >= kCameraSwitchZ) {
            if (GameHelp::instance) GameHelp::instance->StopPhoneArmature();
            mainCamera->SetPosition(GlobalVariable::cameraBattlePostion);
            mainCamera->SetRotation(Quaternion::Euler(GlobalVariable::cameraBattleRotation));
        } else {
            mainCamera->SetPosition(ballTrans->position() + GlobalVariable::cameraFollowPostion);
        }
    }
    OnRolled(steer);
}

// Only Roll adds to rollSeconds_, so a ball waiting for its throw never times out.
bool BallRoll::LeftPlayArea() const {
    // NaN-safe: a position that is not a number counts as gone.
    return !(ballTrans->position().z < GlobalVariable::bowlOutAreaDistance) ||
           rollSeconds_ >= kMaxRollSeconds;
}

void BallRoll::Roll(float lateral, float dt) {
    rollSeconds_ += dt;
    speed += acceleration * dt;
    const Quaternion turn = Quaternion::Euler(eulerAngleVelocity * (dt * speed * kSpinFactor));
    const Vector3 step = Vector3{lateral, 0, 1} * (speed * dt);
    if (ballRigidbody) {
        ballRigidbody->MoveRotation(ballRigidbody->rotation() * turn);
        ballRigidbody->MovePosition(ballRigidbody->position() + step);
    } else {
        ballTrans->SetRotation(ballTrans->rotation() * turn);
        ballTrans->SetPosition(ballTrans->position() + step);
    }
}

void BallRoll::PlaceShadow(float lateral) {
    if (!ballShadow) return;
    const Vector3 ball = ballTrans->position();
    ballShadow->SetPosition({ball.x + lateral, rules_.shadowHeight, ball.z + rules_.shadowForward});
}

void BallRoll::ShowShadow(bool on) {
    if (!ballShadow) return;
    if (auto* r = ballShadow->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(on);
}

void BallRoll::Remove() {
    isOutArea = false;
    ObjectPool* pool = GlobalVariable::gamePool;
    if (ballShadow && pool && pool->IsSpawned(ballShadow)) pool->Despawn(ballShadow);
    // The pool may give this shadow to another ball, so the pointer must not outlive the throw.
    ballShadow = nullptr;
    if (pool && pool->IsSpawned(transform)) {
        pool->Despawn(transform);
    } else {
        // Not from the pool: it must still leave, and only once.
        gameObject->SetActive(false);
        GameObject::Destroy(gameObject);
    }
    // Sent after the ball and shadow are given up, so a listener that spawns the next ball finds
    // them back in the pool.
    EventsManage::GetInstance()->TriigerEvent(EventsKey::BowlOutArea);
}

void BallRoll::OnCollisionEnter(const Collision& collision) {
    // One hit sound per throw: later pins are ignored until InitBowl clears the flag.
    if (isPlaySound || !collision.CompareTag("Bowl")) return;
    const RackPin* pin = collision.gameObject->GetComponent<RackPin>();
    if (SoundManage::Instance) SoundManage::Instance->BowlHit(pin && pin->index < 6);
    isPlaySound = true;
}
