#include "content/Scenes.h"

#include "content/CommonScene.h"
#include "content/GameScene.h"
#include "content/LanScene.h"
#include "content/LobbyScene.h"
#include "content/art/Armatures.h"
#include "content/audio/SoundLibrary.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

namespace {
// Every scene starts from a camera, a light, the user-interface root and a sound manager (only the
// first one made in a run stays).
void BuildCommon() {
    KeepRunLog();
    GameObject::Create("Main Camera")->tag = "MainCamera";
    GameObject::Create("Directional Light");
    GameObject::Create("Canvas");
    Prefabs::Instantiate("SoundManage");
}

void BuildVersusGame(Scene&) {
    BuildCommon();
}
}  // namespace

void RegisterGameScenes() {
    SoundLibrary::RegisterPrefab();
    Armatures::RegisterPrefabs();
    SceneManager::RegisterScene(0, "Lobby", BuildLobbyScene);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::RegisterScene(2, "LanPvP", BuildLanGame);
    SceneManager::RegisterScene(3, "VersusGame", BuildVersusGame);
}
