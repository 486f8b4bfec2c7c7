#pragma once
#include "engine/platform/PlatformBackend.h"

// No window, no devices: a virtual clock that advances exactly 1/60 s every frame, as fast as the
// CPU allows. Input comes from a script (ScriptedInput) set on Input, if any; Poll itself adds none.
class HeadlessPlatform : public PlatformBackend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    std::string name() const override { return "headless"; }
    bool headless() const override { return true; }
    bool Init() override { return true; }
    void Poll(InputState&) override {}
    bool WantsQuit() const override { return false; }
    float NextFrameDelta() override { return kFrameDelta; }
    void EndFrame() override {}
    int screenWidth() const override;
    int screenHeight() const override;
};
