#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;

// A background scene load. progress climbs to 0.9 over a few frames while the scene is prepared and
// holds there until allowSceneActivation is set; the switch then happens at the end of that frame,
// after which progress is 1 and isDone is set.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes are built in code: each registered builder fills a fresh Scene with its objects. The new
// scene is already the active one while its builder runs, so GameObject::Create lands in it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int buildIndex, const std::string& name, Builder build);
    static void ClearRegistry();
    static bool HasScene(int buildIndex);
    static bool HasScene(const std::string& name);

    // Replaces the active scene at the end of the current frame (at once when no frame is running).
    // An unknown scene is logged and ignored.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Never null: an empty scene stands in before the first load.
    static Scene* GetActiveScene();
    // The holder of DontDestroyOnLoad objects.
    static Scene* persistentScene();
    // The persistent scene (when it exists) and the active one, in update order.
    static std::vector<Scene*> loadedScenes();
    // Destroys every scene, the persistent one included (used between tests and at exit).
    static void UnloadAll();

    // Called by the frame loop after the frame's last phase: advances a background load and makes
    // a requested switch.
    static void EndOfFrame();

private:
    static void SwitchTo(int buildIndex);
};
