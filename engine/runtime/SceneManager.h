#pragma once
#include <functional>
#include <memory>
#include <string>

class Scene;

// A background scene load. progress climbs to 0.9 while the scene is prepared and holds there until
// allowSceneActivation is set; the switch then happens at the end of that frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes are built in code: each registered builder fills a fresh Scene with its objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int buildIndex, const std::string& name, Builder build);
    static void ClearRegistry();

    // Replaces the active scene at the end of the current frame (at once when no frame is running).
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    // The holder of DontDestroyOnLoad objects.
    static Scene* persistentScene();
    // Destroys every scene, the persistent one included (used between tests and at exit).
    static void UnloadAll();
};
