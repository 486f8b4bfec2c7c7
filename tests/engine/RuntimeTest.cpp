/*
 * Pins down the order in which the runtime calls component hooks and the moment at which changes
 * take effect. Recorder components append their calls to one shared log; a test acts on objects,
 * advances whole frames with Step, and compares the log with an exact list or counts entries. Much
 * of it turns on one distinction: some effects happen inside the call, while others, such as
 * freeing destroyed objects, wait for the frame's end. Tests therefore look both before and after
 * a Step, and clear the log between stages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "tests/support/SceneFixture.h"

using ::testing::ElementsAre;

namespace {
// Shared by all recorders and global, so it outlives a test; SetUp empties it to keep one test's
// calls out of the next.
std::vector<std::string> g_log;

// Writes "<object>:<hook>" for every lifecycle call; per-frame hooks only when asked.
class Recorder : public Component {
public:
    explicit Recorder(bool frames = false) : frames_(frames) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (frames_) Note("Update");
        // Runs after the note, so an object's own Update is logged ahead of anything the callback
        // sets off.
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        if (frames_) Note("FixedUpdate");
    }
    void LateUpdate() override {
        if (frames_) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Lets a test act from the middle of the update walk. Left empty, it does nothing.
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { g_log.push_back(gameObject->name + ":" + hook); }
    bool frames_;
};

class RuntimeTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(RuntimeTest, LifecycleRunsInFrameOrder) {
    GameObject* go = GameObject::Create("a");
    // Awake and OnEnable run inside AddComponent when the object is active; Start waits for the
    // next frame.
    go->AddComponent<Recorder>(true);
    EXPECT_THAT(g_log, ElementsAre("a:Awake", "a:OnEnable"));
    g_log.clear();
    Step();  // 1/60 s: no fixed step yet at 0.02
    EXPECT_THAT(g_log, ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    g_log.clear();
    // The unused time carries over: 0.0167 + 0.0167 = 0.0333 s, enough for one fixed step, with
    // 0.0133 s left for later frames.
    Step();  // 2/60 s crosses 0.02
    EXPECT_THAT(g_log, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate"));
    g_log.clear();
    // Switching an object off and on calls its hooks at once, while Destroy adds nothing to the
    // log until the frame has run. Start is not repeated after re-enabling.
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    EXPECT_THAT(g_log, ElementsAre("a:OnDisable", "a:OnEnable"));
    Step();
    // A doomed object gets no more per-frame calls.
    EXPECT_THAT(g_log, ElementsAre("a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"));
}

TEST_F(RuntimeTest, InactiveObjectWakesAtFirstActivationWithItsChildren) {
    GameObject* parent = GameObject::Create("p");
    // The parent is switched off before the children get their components, so adding those must
    // not wake them.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    auto* disabled = GameObject::Create("d", parent->transform())->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    Step();
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    // A disabled component still wakes; it is enabled only when switched on.
    EXPECT_THAT(g_log, ElementsAre("c:Awake", "c:OnEnable", "d:Awake"));
    g_log.clear();
    Step();
    EXPECT_THAT(g_log, ElementsAre("c:Start"));
    g_log.clear();
    // Start comes with the first frame after enabling, even though Awake ran long before.
    disabled->SetEnabled(true);
    Step();
    EXPECT_THAT(g_log, ElementsAre("d:OnEnable", "d:Start"));
}

TEST_F(RuntimeTest, ChangesDuringUpdateAreSafeAndNothingIsSkipped) {
    // Created first, so its Update comes before those of victim and hidden and can still affect
    // their turn in the same frame.
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>(true);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>(true);
    Step();
    g_log.clear();

    int spawned = 0;
    spawner->onUpdate = [&] {
        // Acts in the first frame alone; otherwise the last Step would spawn, destroy and hide
        // again.
        if (spawned++ > 0) return;
        // Created, destroyed and hidden in the middle of the update walk.
        for (int i = 0; i < 50; ++i) GameObject::Create("new")->AddComponent<Recorder>(true);
        GameObject::Destroy(victim);
        hidden->SetActive(false);
    };
    Step();
    // The destroyed object is not updated again; the hidden one is disabled before its turn;
    // the new ones wake now and start next frame.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim:Update"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "hidden:Update"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new:Awake"), 50);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new:Start"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim:OnDestroy"), 1);
    // The spawner, the hidden object and the 50 new ones. Being inactive does not take an object
    // out of the scene, whereas the victim is already gone.
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 52u);
    g_log.clear();
    Step();
    // Start and the first Update fall in the same frame for a newly spawned object.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new:Start"), 50);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new:Update"), 50);
}

// Only enabled components are visited, yet always in the scene's object order, then in the order
// each object's components were added, whatever order they were enabled or moved in.
TEST_F(RuntimeTest, UpdatesFollowTheObjectOrderThroughEnablingAndReordering) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    // Components are added in the order b, c, a, a, unlike the objects, so a walk in order of
    // adding would show up in the first check.
    auto* bRecorder = b->AddComponent<Recorder>(true);
    c->AddComponent<Recorder>(true);
    a->AddComponent<Recorder>(true);
    a->AddComponent<Recorder>(true);
    bRecorder->SetEnabled(false);
    // Runs one frame and returns the names of the updated objects in order, once for each
    // recorder: "a:Update" becomes "a".
    auto updates = [this] {
        g_log.clear();
        Step();
        std::vector<std::string> out;
        for (const std::string& line : g_log)
            if (line.ends_with(":Update")) out.push_back(line.substr(0, line.find(':')));
        return out;
    };
    EXPECT_THAT(updates(), ElementsAre("a", "a", "c"));
    bRecorder->SetEnabled(true);
    // Makes c the last to be enabled, after b; both must still be visited at their place in the
    // scene.
    c->SetActive(false);
    c->SetActive(true);
    EXPECT_THAT(updates(), ElementsAre("a", "a", "b", "c"));
    c->transform()->SetAsFirstSibling();
    b->AddComponent<Recorder>(true);
    // Removes one of a's two recorders. It is left out of the very next walk, although its removal
    // is deferred.
    GameObject::Destroy(a->components()[0].get());
    EXPECT_THAT(updates(), ElementsAre("c", "a", "b", "b"));
    // Moves a to the persistent scene, whose objects are updated ahead of the active scene's.
    GameObject::DontDestroyOnLoad(a);
    EXPECT_THAT(updates(), ElementsAre("a", "c", "b", "b"));
}

TEST_F(RuntimeTest, ComponentLookupsFollowAddingAndDestroying) {
    struct Special : Recorder {};
    GameObject* go = GameObject::Create("a");
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    auto* special = go->AddComponent<Special>();
    EXPECT_EQ(go->GetComponent<Recorder>(), special);  // a derived type answers for its base
    auto* plain = go->AddComponent<Recorder>();
    // With several matches, the component added first answers.
    EXPECT_EQ(go->GetComponent<Recorder>(), special);
    // The lookup must pass over a component as soon as it is marked, and still be right after the
    // Step has freed it.
    GameObject::Destroy(special);
    EXPECT_EQ(go->GetComponent<Recorder>(), plain);
    EXPECT_EQ(go->GetComponent<Special>(), nullptr);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), plain);
    // The lookup for this type has just returned null; that answer must not stick once a new one
    // is added.
    auto* again = go->AddComponent<Special>();
    EXPECT_EQ(go->GetComponent<Special>(), again);
}

TEST_F(RuntimeTest, DestroyIsDeferredAndTakesChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject::Create("grandchild", child->transform())->AddComponent<Recorder>();
    GameObject* keep = GameObject::Create("keep");
    g_log.clear();

    GameObject::Destroy(child);
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_EQ(root->transform()->Find("child"), nullptr);  // lookups skip it at once...
    EXPECT_EQ(root->transform()->childCount(), 1);         // ...but it is freed at the frame's end
    EXPECT_TRUE(g_log.empty());
    Step();
    EXPECT_THAT(g_log, ElementsAre("grandchild:OnDisable", "grandchild:OnDestroy"));
    EXPECT_EQ(root->transform()->childCount(), 0);
    // Root and keep remain: destroying child took grandchild along, and descendants count among a
    // scene's objects.
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 2u);

    // Half a second is 30 frames. After 29 the object must still be there and after 31 it must be
    // gone; frame 30 itself is left unchecked, where rounding could decide either way.
    GameObject::Destroy(keep, 0.5f);
    Step(29);
    EXPECT_EQ(GameObject::Find("keep"), keep);
    Step(2);
    EXPECT_EQ(GameObject::Find("keep"), nullptr);

    auto* c = root->AddComponent<Recorder>();
    g_log.clear();
    // Destroying a component leaves its object in place.
    GameObject::Destroy(c);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    Step();
    EXPECT_THAT(g_log, ElementsAre("root:OnDisable", "root:OnDestroy"));
    EXPECT_TRUE(root->components().empty());
}

TEST_F(RuntimeTest, FindByPathAndWorldPose) {
    GameObject* panel = GameObject::Create("GetBall");
    GameObject* get = GameObject::Create("Get", panel->transform());
    GameObject* bg = GameObject::Create("Bg", get->transform());
    GameObject* text = GameObject::Create("Text", bg->transform());
    get->SetActive(false);

    EXPECT_EQ(panel->transform()->Find("Get/Bg/Text"), text->transform());  // inactive ones too
    EXPECT_EQ(panel->transform()->Find("Get/Missing/Text"), nullptr);
    EXPECT_EQ(GameObject::Find("Text"), nullptr);  // the global search sees active objects only
    get->SetActive(true);
    EXPECT_EQ(GameObject::Find("GetBall/Get/Bg/Text"), text);

    panel->transform()->SetLocalPosition({1, 0, 0});
    panel->transform()->SetLocalEulerAngles({0, 90, 0});
    get->transform()->SetLocalScale({2, 2, 2});
    // Traced outwards: (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned by the
    // panel to (2, 0, 0) and shifted by 1 to (3, 0, 0).
    bg->transform()->SetLocalPosition({0, 0, 1});
    Vector3 p = bg->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-5);  // +z turned by 90 degrees about y points along +x
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Detaching keeps the world pose, so the local values have to take over the old parents'
    // offset and scale.
    bg->transform()->SetParent(nullptr);
    EXPECT_NEAR(bg->transform()->position().x, 3, 1e-5);
    EXPECT_NEAR(bg->transform()->lossyScale().x, 2, 1e-5);

    GameObject* a = GameObject::Create("A", panel->transform());
    GameObject* b = GameObject::Create("B", panel->transform());
    // The children start as Get, A, B. This makes them B, Get, A, and the next move A, B, Get, so
    // index 3 is one past the end and yields null.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(panel->transform()->GetChild(0), b->transform());
    a->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(panel->transform()->GetChild(3), nullptr);
}

TEST_F(RuntimeTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Register(0, "Lobby", [](Scene&) { GameObject::Create("lobby"); });
    Register(1, "Game", [](Scene&) { GameObject::Create("game")->AddComponent<Recorder>(); });
    Load(0);
    auto op = SceneManager::LoadSceneAsync(1);
    // Set before any frame runs, so the load cannot switch scenes first.
    op->allowSceneActivation = false;
    Step(20);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    EXPECT_NE(GameObject::Find("lobby"), nullptr);

    op->allowSceneActivation = true;
    // A single frame is enough to finish the held load and replace the old scene.
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_EQ(GameObject::Find("lobby"), nullptr);
    EXPECT_NE(GameObject::Find("game"), nullptr);
}

TEST_F(RuntimeTest, DontDestroyOnLoadSurvivesSceneChanges) {
    Register(0, "Lobby", [](Scene&) {
        GameObject* sound = GameObject::Create("SoundManage");
        GameObject::Create("Source", sound->transform());
        sound->AddComponent<Recorder>();
        GameObject::DontDestroyOnLoad(sound);
        GameObject::Create("panel")->AddComponent<Recorder>();
    });
    Register(1, "Game", [](Scene&) {});
    Load(0);
    g_log.clear();
    SceneManager::LoadScene(1);  // between frames: at once
    // The keeper's recorder is silent: it is neither disabled nor destroyed by the switch. Its
    // child moves with it.
    EXPECT_THAT(g_log, ElementsAre("panel:OnDisable", "panel:OnDestroy"));
    EXPECT_NE(GameObject::Find("SoundManage/Source"), nullptr);
    EXPECT_EQ(GameObject::Find("SoundManage")->scene(), SceneManager::persistentScene());

    // Inside a frame the switch waits for its end.
    auto* trigger = GameObject::Create("trigger")->AddComponent<Recorder>();
    trigger->onUpdate = [] { SceneManager::LoadScene("Lobby"); };
    // The trigger belongs to the scene being left, so an immediate switch would destroy it during
    // its own Update.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    // The lobby built a second keeper; only the lobby's own panel is in the active scene.
    EXPECT_EQ(SceneManager::persistentScene()->objects().size(), 4u);
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 1u);
    // Also empties the persistent scene, which ordinary scene changes leave alone.
    SceneManager::UnloadAll();
    EXPECT_EQ(GameObject::Find("SoundManage"), nullptr);
}

TEST_F(RuntimeTest, FixedStepsAccumulateFromScaledTime) {
    struct Counter : Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            // Within a fixed step deltaTime reads as the fixed length, not the frame's.
            seenDelta = Time::deltaTime;
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Step(60);  // one second at 0.02
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);

    // A frame now holds 3.33 steps, so the count varies from frame to frame. The sum is 1 / 0.005
    // = 200, give or take one for rounding.
    Time::fixedDeltaTime = 0.005f;
    c->steps = 0;
    Step(60);
    EXPECT_NEAR(c->steps, 200, 1);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.005f);

    // With time scaled to zero no time accumulates, so frames pass without a fixed step.
    Time::timeScale = 0;
    c->steps = 0;
    Step(10);
    EXPECT_EQ(c->steps, 0);

    // A stalled frame runs at most the capped number of steps.
    Time::timeScale = 1;
    // Five seconds at 0.005 would call for 1000 steps; the cap keeps one slow frame from causing a
    // still slower one.
    loop.RunFrame(5.0f);
    EXPECT_EQ(c->steps, FrameLoop::kMaxFixedStepsPerFrame);
}
}  // namespace
