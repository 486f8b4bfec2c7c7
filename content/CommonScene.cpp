/*
 * Builds what each scene needs before its own content: log copy, camera, light and sound manager.
 * The camera is returned so the caller can attach more to it.
 */
#include "content/CommonScene.h"

#include "core/GlobalVariable.h"
#include "core/OutLog.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"

void KeepRunLog() {
    // Every scene brings the log copy; the first one of the run stays, so log.txt holds the run.
    if (GameObject::Find("OutLog")) return;
    GameObject* log = GameObject::Create("OutLog");
    // Without this the object would go with its scene, and the search by name above would find
    // nothing in the next one.
    GameObject::DontDestroyOnLoad(log);
    log->AddComponent<OutLog>();
}

Camera* BuildSceneBasics() {
    KeepRunLog();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(GlobalVariable::cameraDefaultPostion);
    cam->transform()->SetEulerAngles(GlobalVariable::cameraDefaultRotation);
    auto* camera = cam->AddComponent<Camera>();
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>();
    Prefabs::Instantiate("SoundManage");
    return camera;
}
