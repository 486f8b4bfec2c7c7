#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/SceneManager.h"

// A headless engine for scene tests: the runtime and the settings are reset before and after each
// test, the random generator is seeded with kSeed, the data folder is a fresh temporary directory,
// input comes from `input`, and every frame advances the virtual clock by 1/60 s.
//     class LobbyTest : public SceneFixture {};
//     TEST_F(LobbyTest, Opens) { RegisterGameScenes(); Load(0); Step(10); ... }
class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr uint64_t kSeed = 20240601;

    void SetUp() override;
    void TearDown() override;

    void Register(int buildIndex, const std::string& name, SceneManager::Builder build);
    // Loads at once (between frames) and returns the active scene.
    Scene* Load(int buildIndex);
    Scene* Load(const std::string& name);
    void Step(int frames = 1);
    // Steps until the predicate holds (checked before each frame); false after maxFrames without.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    // Steps the frames that cover `seconds` of virtual time.
    void StepSeconds(float seconds);

    const std::string& dataDir() const { return dataDir_; }

    ScriptedInput input;
    FrameLoop loop;

private:
    std::string dataDir_;
};
