/*
 * Builds the headless or the SDL backend. Size and full screen come from the options, the
 * rendering choices from Settings, so Settings::Init and the --set overrides must run before it.
 * The caller still has to call Init.
 */
#include "app/PlatformFactory.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Settings.h"

std::unique_ptr<PlatformBackend> MakePlatformBackend(const AppOptions& options) {
    if (options.headless) return std::make_unique<HeadlessPlatform>();
    SdlPlatform::Options window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.vsync = Settings::GetBool("render.vsync", true);
    window.msaa = Settings::GetInt("render.msaa", 4);
    window.anisotropy = Settings::GetFloat("render.anisotropy", -1);
    return std::make_unique<SdlPlatform>(window);
}
