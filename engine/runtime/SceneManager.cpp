/*
 * Holds the registered scene builders, one active scene and a persistent scene that switches leave
 * alone. A plain load outside a frame switches at once. During a frame, or when asynchronous, a
 * load leaves a request that EndOfFrame picks up, so the old scene is not freed while its
 * components are being walked. There is a single request slot, and a later load takes the place of
 * an earlier one.
 */
#include "engine/runtime/SceneManager.h"

#include <map>

#include "engine/platform/Debug.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Scene.h"

namespace {
// How far a background load gets each frame before it holds at 0.9.
constexpr float kLoadStep = 0.3f;
constexpr float kHeldProgress = 0.9f;

struct Registered {
    std::string name;
    SceneManager::Builder build;
};

struct Request {
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;  // null for an immediate load
};

struct ManagerState {
    std::map<int, Registered> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Request> request;
    bool building = false;  // a builder is filling the active scene
};
ManagerState& S() {
    static auto* s = new ManagerState;  // scenes are unloaded explicitly, never by static teardown
    return *s;
}

// The map is walked by rising build index, so the lowest index wins when two scenes share a name.
// Callers take a negative result as not found.
int IndexOf(const std::string& name) {
    for (auto& [index, r] : S().registry)
        if (r.name == name) return index;
    return -1;
}
}  // namespace

void SceneManager::SwitchTo(int buildIndex) {
    auto& s = S();
    auto it = s.registry.find(buildIndex);
    // The registry may have been cleared since the load was queued; the current scene then stays.
    if (it == s.registry.end()) return;
    // The old scene stays active while it tears down, so its hooks still see it.
    if (s.active) s.active->Teardown();
    s.active.reset();
    // Made active before its builder runs, because GameObject::Create puts objects without a
    // parent into the active scene.
    s.active = std::make_unique<Scene>(buildIndex, it->second.name);
    Builder build = it->second.build;  // a copy: the builder may register scenes
    s.building = true;
    build(*s.active);
    s.building = false;
}

void SceneManager::RegisterScene(int buildIndex, const std::string& name, Builder build) {
    S().registry[buildIndex] = {name, std::move(build)};
}

void SceneManager::ClearRegistry() {
    S().registry.clear();
}

bool SceneManager::HasScene(int buildIndex) {
    return S().registry.count(buildIndex) > 0;
}
bool SceneManager::HasScene(const std::string& name) {
    return IndexOf(name) >= 0;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogWarning("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (FrameLoop::running())
        S().request = std::make_unique<Request>(Request{buildIndex, nullptr});
    else
        SwitchTo(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogWarning("LoadScene: no scene named " + name);
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown scene gives an operation that is already done, so a caller waiting on isDone goes
    // on.
    if (!HasScene(buildIndex)) {
        Debug::LogWarning("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        op->progress = 1.0f;
        op->isDone = true;
        return op;
    }
    S().request = std::make_unique<Request>(Request{buildIndex, op});
    return op;
}

void SceneManager::EndOfFrame() {
    auto& s = S();
    if (!s.request) return;
    if (auto& op = s.request->op) {
        // Starting from 0, three frames bring progress to 0.3, 0.6 and 0.9 and each returns here,
        // so the switch comes in the fourth at the earliest. From then on it waits for
        // allowSceneActivation.
        if (op->progress < kHeldProgress) {
            op->progress = std::min(kHeldProgress, op->progress + kLoadStep);
            return;
        }
        if (!op->allowSceneActivation) return;
    }
    // Taken out of the slot before the switch, so a load asked for by a destroy hook or by the
    // builder stays queued for a later frame.
    std::unique_ptr<Request> r = std::move(s.request);
    SwitchTo(r->buildIndex);
    if (r->op) {
        r->op->progress = 1.0f;
        r->op->isDone = true;
    }
}

Scene* SceneManager::GetActiveScene() {
    auto& s = S();
    // An empty scene stands in until the first load, so objects can be created before one.
    if (!s.active) s.active = std::make_unique<Scene>(-1, "Untitled");
    return s.active.get();
}

Scene* SceneManager::persistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    return s.persistent.get();
}

std::vector<Scene*> SceneManager::loadedScenes() {
    auto& s = S();
    std::vector<Scene*> out;
    if (s.persistent) out.push_back(s.persistent.get());
    if (s.active) out.push_back(s.active.get());
    return out;
}

void SceneManager::UnloadAll() {
    auto& s = S();
    s.request.reset();
    // The active scene goes first, so its hooks can still reach persistent objects.
    if (s.active) s.active->Teardown();
    s.active.reset();
    if (s.persistent) s.persistent->Teardown();
    s.persistent.reset();
}
