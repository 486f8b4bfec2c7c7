#include "content/Scenes.h"

#include "content/CommonScene.h"
#include "content/GameScene.h"
#include "content/LanScene.h"
#include "content/LobbyScene.h"
#include "content/VersusScene.h"
#include "content/art/Armatures.h"
#include "content/audio/SoundLibrary.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

void RegisterGameScenes() {
    SoundLibrary::RegisterPrefab();
    Armatures::RegisterPrefabs();
    SceneManager::RegisterScene(0, "Lobby", BuildLobbyScene);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::RegisterScene(2, "LanPvP", BuildLanGame);
    SceneManager::RegisterScene(3, "VersusGame", BuildVersusScene);
}
