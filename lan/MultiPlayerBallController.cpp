/*
 * Gives one ball two behaviours, chosen in InitBowl. As controller it runs the base roll, and its
 * hooks send the release and then start a repeating steering message. As mirror it only places its
 * shadow and takes itself away once past the limit. OnRolled feeds tempAxeH, which the repeating
 * send reads, and also ends that repeat.
 */
#include "lan/MultiPlayerBallController.h"

#include "core/GlobalVariable.h"
#include "engine/flow/ObjectPool.h"
#include "engine/runtime/GameObject.h"
#include "lan/GameMgr.h"
#include "lan/MultiPlayerManage.h"

namespace {
BallRoll::Rules LanBallRules() {
    BallRoll::Rules r;
    r.shadowHeight = 0.05f;
    r.shadowForward = 0;
    r.shadowLeavesAtOutLine = false;
    return r;
}
}  // namespace

MultiPlayerBallController::MultiPlayerBallController() : BallRoll(LanBallRules()) {}

void MultiPlayerBallController::InitBowl(bool controller) {
    isController = controller;
    tempAxeH = 0;
    // A pooled ball can come back with the steering repeat of its last throw still pending, so
    // that is cancelled before the base prepares it.
    CancelInvoke();
    BallRoll::InitBowl();
}

void MultiPlayerBallController::SendBallPostionX() {
    GameMgr::GetInstance().SendBallAcex(tempAxeH / 10.0f);
}

void MultiPlayerBallController::FixedUpdate() {
    if (isController) {
        BallRoll::FixedUpdate();
        return;
    }
    // A mirror: the controller moves it; it only goes when it has passed the pins.
    PlaceShadow(0);
    if (!ballTrans || ballTrans->position().z < kMirrorGoneZ) return;
    ObjectPool* pool = GlobalVariable::gamePool;
    // The shadow is a pooled object of its own, so it goes back separately. A ball the pool did
    // not spawn is just deactivated.
    if (ballShadow && pool && pool->IsSpawned(ballShadow)) pool->Despawn(ballShadow);
    ballShadow = nullptr;
    if (pool && pool->IsSpawned(transform))
        pool->Despawn(transform);
    else
        gameObject->SetActive(false);
}

void MultiPlayerBallController::OnTouchBegan() {
    if (MultiPlayerManage::Instance) MultiPlayerManage::Instance->HideScore();
}

void MultiPlayerBallController::OnReleased() {
    GameMgr::GetInstance().SendShootInfo();
    InvokeRepeating(
        "SendBallPostionX", [this] { SendBallPostionX(); }, kSteerFirst, kSteerEvery);
}

void MultiPlayerBallController::OnRolled(float steer) {
    tempAxeH = steer;
    if (ballTrans->position().z >= kSteerUntilZ) CancelInvoke("SendBallPostionX");
}
