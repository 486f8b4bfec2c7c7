#pragma once
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/platform/SdlPlatform.h"
#include "tests/support/SceneFixture.h"

// A scene test drawn into a real GLES window of the given size and multisampling (under a private
// Xvfb when there is no display); the test is skipped where no such window can open.
class WindowFixture : public SceneFixture {
protected:
    WindowFixture(int width, int height, int msaa = 0) : width_(width), height_(height), msaa_(msaa) {}
    void SetUp() override;
    void TearDown() override;

    // The frame as drawn by the last Step.
    std::shared_ptr<Texture2D> Capture();
    static Color At(const Texture2D& t, int x, int yFromBottom) {
        return t.GetPixel(x, t.height() - 1 - yFromBottom);
    }

    std::unique_ptr<SdlPlatform> platform;

private:
    int width_, height_, msaa_;
};
