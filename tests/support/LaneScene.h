#pragma once
#include "core/GlobalVariable.h"
#include "engine/flow/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"

// The pieces a ball-and-rack test stands on: the main camera at the throwing pose, and the
// scene's pool "GamePool", registered as the game's.
namespace LaneScene {
inline Transform* MainCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    Transform* t = cam->transform();
    t->SetPosition(GlobalVariable::cameraDefaultPostion);
    t->SetRotation(Quaternion::Euler(GlobalVariable::cameraDefaultRotation));
    return t;
}

inline ObjectPool* GamePool() {
    auto* pool = GameObject::Create("GamePool")->AddComponent<ObjectPool>("GamePool");
    GlobalVariable::gamePool = pool;
    return pool;
}
}  // namespace LaneScene
