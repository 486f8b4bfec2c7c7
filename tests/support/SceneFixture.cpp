/*
 * Surrounds each scene test with a reset engine, a known random seed, scripted input and its own
 * data folder, then clears up afterwards. Tests register and load scenes, then move time only by
 * running frames of fixed length through the shared loop.
 */
#include "tests/support/SceneFixture.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Runtime.h"

void SceneFixture::SetUp() {
    Runtime::Reset();
    Settings::Reset();
    Random::InitState(kSeed);
    Debug::SetEcho(false);
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : leaf)
        if (c == '/') c = '_';
    // The process id keeps apart two runs of the same test at once (two checkouts on one machine).
    leaf += "." + std::to_string(::getpid());
    dataDir_ = (std::filesystem::temp_directory_path() / ("pinfall-test-" + leaf)).string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    Application::persistentDataPath = dataDir_;
    Application::isHeadless = true;
    Input::SetBackend(&input);
}

void SceneFixture::TearDown() {
    Runtime::Reset();
    Settings::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Debug::SetEcho(true);
}

void SceneFixture::Register(int buildIndex, const std::string& name, SceneManager::Builder build) {
    SceneManager::RegisterScene(buildIndex, name, std::move(build));
}

Scene* SceneFixture::Load(int buildIndex) {
    SceneManager::LoadScene(buildIndex);
    return SceneManager::GetActiveScene();
}

Scene* SceneFixture::Load(const std::string& name) {
    SceneManager::LoadScene(name);
    return SceneManager::GetActiveScene();
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(kFrame);
}

// The last check after the loop counts the effect of the final frame; with maxFrames 0 the
// predicate is still tested once.
bool SceneFixture::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        loop.RunFrame(kFrame);
    }
    return predicate();
}

void SceneFixture::StepSeconds(float seconds) {
    // Rounds up to whole frames, less a small tolerance for float error: 1.5 s gives 90 frames
    // even if the quotient lands just above 90, while 0.02 s (1.2 frames) gives 2.
    Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f)));
}
