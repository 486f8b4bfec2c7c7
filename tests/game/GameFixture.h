#pragma once
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/Startup.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "host/FunctionInterface.h"
#include "host/ScriptedHost.h"
#include "tests/support/SceneFixture.h"

// The game's own scenes on the headless engine: start values set as at program start, a scripted
// host recording the host calls, the log captured and taps made through the scripted pointer.
class GameFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        FunctionInterface::SetHost(std::move(scripted));
        listener_ = Debug::AddListener([this](const std::string& m, const std::string&, LogType) {
            // Socket threads log too.
            std::lock_guard lock(logLock_);
            log.push_back(m);
        });
        RegisterGameScenes();
        InitGame();
    }
    void TearDown() override {
        Debug::RemoveListener(listener_);
        SceneFixture::TearDown();
        FunctionInterface::SetHost(nullptr);
    }

    // A finger taps the middle of the UI object at `path` ("Root/Child/..."), then the frames run
    // until the tap has been seen.
    void Tap(const std::string& path) {
        GameObject* root = GameObject::Find(path.substr(0, path.find('/')));
        ASSERT_TRUE(root) << path;
        Transform* t = path.find('/') == std::string::npos
                           ? root->transform()
                           : root->transform()->Find(path.substr(path.find('/') + 1));
        ASSERT_TRUE(t) << path;
        Canvas::UpdateAllLayouts();
        input.Tap(t->gameObject()->GetComponent<RectTransform>()->ScreenCenter());
        ASSERT_TRUE(RunUntil([this] { return input.Idle(); }, 10));
        Step(1);
    }

    int Count(const std::string& message) const {
        int n = 0;
        std::lock_guard lock(logLock_);
        for (const auto& m : log) n += m == message;
        return n;
    }
    int HostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& c : host->calls) n += c.method == method;
        return n;
    }
    std::string SaveFile() const {
        std::ifstream in(dataDir() + "/GameData.txt", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    ScriptedHost* host = nullptr;
    std::vector<std::string> log;

private:
    int listener_ = 0;
    mutable std::mutex logLock_;
};
