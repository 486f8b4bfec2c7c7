/*
 * Opens a real SDL window around each scene test and closes it afterwards, turning a missing
 * display or GL context into a skip.
 */
#include "tests/render/WindowFixture.h"

#include "engine/platform/Screen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/render/TestDisplay.h"

void WindowFixture::SetUp() {
    SceneFixture::SetUp();
    std::string why;
    // GTEST_SKIP returns from SetUp, so platform stays null; TearDown still runs, and its reset()
    // then does nothing.
    if (!TestDisplay::Ensure(why)) GTEST_SKIP() << why;
    SdlPlatform::Options o;
    o.width = width_;
    o.height = height_;
    o.vsync = false;
    o.msaa = msaa_;
    platform = std::make_unique<SdlPlatform>(o);
    if (!platform->Init()) GTEST_SKIP() << "no OpenGL ES 3.0 window on this display";
    Screen::SetSize(platform->screenWidth(), platform->screenHeight());
    RenderSettings::Reset();
}

void WindowFixture::TearDown() {
    SceneFixture::TearDown();
    platform.reset();
}

std::shared_ptr<Texture2D> WindowFixture::Capture() {
    return platform->renderer()->Capture(platform->screenWidth(), platform->screenHeight());
}
