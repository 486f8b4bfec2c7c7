#include "content/Scenes.h"

#include "content/art/Armatures.h"
#include "content/audio/SoundLibrary.h"
#include "core/DataInit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "save/ProductConfig.h"

namespace {
// Every scene starts from a camera, a light, the user-interface root and a sound manager (only the
// first one made in a run stays).
void BuildCommon() {
    GameObject::Create("Main Camera")->tag = "MainCamera";
    GameObject::Create("Directional Light");
    GameObject::Create("Canvas");
    Prefabs::Instantiate("SoundManage");
}

void BuildLobby(Scene&) {
    // Created first: the saved data and the catalogue are in place before anything else wakes.
    GameObject* startup = GameObject::Create("DataInit");
    startup->AddComponent<DataInit>();
    startup->AddComponent<ProductConfig>();
    BuildCommon();
}
void BuildGame(Scene&) {
    BuildCommon();
}
void BuildLanGame(Scene&) {
    BuildCommon();
}
void BuildVersusGame(Scene&) {
    BuildCommon();
}
}  // namespace

void RegisterGameScenes() {
    SoundLibrary::RegisterPrefab();
    Armatures::RegisterPrefabs();
    SceneManager::RegisterScene(0, "Lobby", BuildLobby);
    SceneManager::RegisterScene(1, "Game", BuildGame);
    SceneManager::RegisterScene(2, "LanPvP", BuildLanGame);
    SceneManager::RegisterScene(3, "VersusGame", BuildVersusGame);
}
