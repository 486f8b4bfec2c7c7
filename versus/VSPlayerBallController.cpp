/*
 * Runs the ball of a versus throw. Player mode leaves the physics steps to BallRoll; computer mode
 * runs its own sequence in ComputerStep, one stage per step, driven by the counters and flags that
 * InitBowl sets. InitBowl therefore has to run before each throw, and it picks the mode as well as
 * the pin to aim at.
 */
#include "versus/VSPlayerBallController.h"

#include <cmath>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "versus/VSPlayerBowlManage.h"
#include "versus/VSPlayerManage.h"

namespace {
BallRoll::Rules VersusRules() {
    BallRoll::Rules r;
    // The shadow stays until the ball goes, at the step after it crossed the line.
    r.shadowLeavesAtOutLine = false;
    return r;
}

const BallRoll::Rules kShadow = VersusRules();

void HideScorePanel() {
    if (VSPlayerManage::Instance) VSPlayerManage::Instance->ShowAndHideSocre(false);
}
}  // namespace

VSPlayerBallController::VSPlayerBallController() : BallRoll(VersusRules()) {}

void VSPlayerBallController::InitBowl(bool controller, VSPlayerBowlManage* bottleManage) {
    BallRoll::InitBowl();
    isController = controller;
    // Tweens left from an earlier throw would go on moving the ball and its shadow.
    sideMove_.Kill();
    shadowMove_.Kill();
    released_ = false;
    if (isController) return;
    isAiShoot = false;
    aiMoveTime = Random::Range(0, kMaxSideMoves + 1);
    aiShootTime = kHoldSeconds;
    aiBallRunTime = kReleaseDelay;
    unDownBottleNumber = 0;
    aiUnDownBottleCount = bottleManage ? bottleManage->GetUnDownBottleNumber() : 10;
    // A missing rack was counted as 10 above, so the pointer is valid here.
    if (aiUnDownBottleCount <= 9) unDownBottleNumber = bottleManage->GetUnDownBottle();
}

void VSPlayerBallController::AutoShoot(bool isAi) {
    if (isAi) {
        // A call meant for the other mode does nothing, nor does a second one once the computer
        // has committed.
        if (isController || isAiShoot) return;
        isAiShoot = true;
        aiBallRunTime = kReleaseDelay;
        EventsManage::GetInstance()->TriigerEvent(EventsKey::ShopAnim, std::string("1"));
        return;
    }
    if (!isController || pushed) return;
    Release();
}

void VSPlayerBallController::OnTouchBegan() {
    HideScorePanel();
}

void VSPlayerBallController::OnReleased() {
    HideScorePanel();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::ShopAnim, std::string("0"));
}

void VSPlayerBallController::FixedUpdate() {
    if (isController)
        BallRoll::FixedUpdate();
    else
        ComputerStep();
}

// Only the sign of the offset matters. On a full rack x = 0.2 steers -0.1 and x = 0.05 goes
// straight; aiming at pin 5 (0.25) from x = 0.1 steers +0.05.
float VSPlayerBallController::Steering(float x) const {
    if (aiUnDownBottleCount < 10) {
        const float target = bottlePostionX[static_cast<size_t>(unDownBottleNumber)];
        return x < target ? kHomingDrift : x > target ? -kHomingDrift : 0.0f;
    }
    return x < -kFullRackBand ? kFullRackDrift : x > kFullRackBand ? -kFullRackDrift : 0.0f;
}

void VSPlayerBallController::ComputerStep() {
    if (isOutArea) {
        Remove();
        return;
    }
    const float dt = Time::fixedDeltaTime;
    // moveTime is both the length of the current move and the wait for the next. The count drops
    // when a move starts, so the last one is still running when the back-swing begins.
    if (aiMoveTime > 0) {
        moveTime -= dt;
        if (moveTime <= 0) SideMove();
        return;
    }
    Vector3 at = ballTrans->position();
    if (!isAiShoot) {
        if (at.y <= kBackSwingHeight) {
            ballTrans->SetPosition(at + Vector3{0, kBackSwingStep, -kBackSwingStep});
        } else if ((aiShootTime -= dt) < 0) {
            isAiShoot = true;
            EventsManage::GetInstance()->TriigerEvent(EventsKey::ShopAnim, std::string("1"));
        }
        return;
    }
    // The delay holds back only LetGo; steering and Roll already run from the first step after
    // committing.
    if (aiBallRunTime > 0)
        aiBallRunTime -= dt;
    else if (!released_)
        LetGo();

    tempx = Steering(at.x);
    Roll(tempx, dt);
    PlaceShadow(0);
    at = ballTrans->position();
    if (mainCamera) {
        // The camera follows behind the ball up to this point, then jumps to the fixed battle view
        // while the physics step gets finer.
        if (at.z < kCameraSwitchZ) {
            Vector3 cam = mainCamera->position();
            cam.z = at.z - kCameraBehind;
            mainCamera->SetPosition(cam);
        } else {
            Time::fixedDeltaTime = kFineStep;
            mainCamera->SetPosition(GlobalVariable::cameraBattlePostion);
            mainCamera->SetRotation(Quaternion::Euler(GlobalVariable::cameraBattleRotation));
        }
    }
    // Only flagged here; the next step removes the ball.
    if (LeftPlayArea()) isOutArea = true;
}

void VSPlayerBallController::SideMove() {
    moveTime = Random::Range(kMoveMin, kMoveMax);
    if (moveTime >= kMoveMax) moveTime = kMoveMin;  // the upper end is excluded
    const float target = aiPostion[static_cast<size_t>(Random::Range(0, static_cast<int>(aiPostion.size())))];
    Transform* ball = ballTrans;
    // Reads the position anew and changes x alone, so the back-swing can raise the ball during the
    // same move.
    sideMove_ = Tween::To([ball] { return ball->position().x; },
                          [ball](float x) {
                              Vector3 p = ball->position();
                              p.x = x;
                              ball->SetPosition(p);
                          },
                          target, moveTime)
                    .SetTarget(gameObject);
    if (ballShadow)
        shadowMove_ = DOMove(
            ballShadow, {target, kShadow.shadowHeight, ball->position().z + kShadow.shadowForward}, moveTime);
    --aiMoveTime;
}

void VSPlayerBallController::LetGo() {
    RollBall();
    // A sideways move still under way ends where it was going before the body rolls on its own.
    if (sideMove_.IsActive()) sideMove_.Complete();
    if (shadowMove_.IsActive()) shadowMove_.Complete();
    // The body turns dynamic only after the tweens are finished, or they would keep setting its
    // position against the physics.
    if (ballRigidbody) ballRigidbody->SetKinematic(false);
    aiBallRunTime = 0;
    released_ = true;
}
