#pragma once
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/platform/SdlPlatform.h"
#include "tests/support/SceneFixture.h"

// A scene test drawn into a real GLES window of the given size (under a private Xvfb when there is
// no display); the test is skipped where no such window can open.
class WindowFixture : public SceneFixture {
protected:
    WindowFixture(int width, int height) : width_(width), height_(height) {}
    void SetUp() override;
    void TearDown() override;

    // The frame as drawn by the last Step.
    std::shared_ptr<Texture2D> Capture();
    static Color At(const Texture2D& t, int x, int yFromBottom) {
        return t.GetPixel(x, t.height() - 1 - yFromBottom);
    }

    std::unique_ptr<SdlPlatform> platform;

private:
    int width_, height_;
};
