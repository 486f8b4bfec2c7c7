#pragma once
#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/GLRenderer.h"

// The window the drawn benchmarks share: the phone's 1080 x 1920 in one driver, vsync off so a
// frame's cost is not the display's pace. Null without a display (DISPLAY, e.g. Xvfb :99 -screen
// 0 1080x1920x24).
//   PINFALL_BENCH_MSAA=0|2|4   multisampling of the 3D (default 4, the game's default)
constexpr int kPhoneWidth = 1080, kPhoneHeight = 1920;

inline int Samples() {
    const char* msaa = std::getenv("PINFALL_BENCH_MSAA");
    return msaa ? std::atoi(msaa) : 4;
}

inline SdlPlatform* Window() {
    static std::unique_ptr<SdlPlatform> window = [] {
        SdlPlatform::Options o;
        o.width = kPhoneWidth;
        o.height = kPhoneHeight;
        o.vsync = false;
        o.msaa = Samples();
        auto w = std::make_unique<SdlPlatform>(o);
        if (!w->Init()) w.reset();
        return w;
    }();
    return window.get();
}

// The CPU time of every thread of the process: with a software rasterizer (Xvfb's llvmpipe) the
// drawing itself runs on the driver's threads, so this counts the work of a frame even on a busy
// machine, where the wall-clock frame time also holds the waits for a core.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
