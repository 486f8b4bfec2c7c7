// Frame cost of the game at the phone's 1080 x 1920, in one window and one driver: a bare
// clear-and-swap frame of the game's window (one sample: the game multisamples the 3D in a target
// of its own), and of a window whose own framebuffer holds the samples, against a whole frame of the
// single-player game (the hall, the rack, the ball with its shadow, the score card and the rest of the
// screen) from the throwing view and from the pin-side view. Needs a display (DISPLAY, e.g. Xvfb :99 -screen
// 0 1080x1920x24).
//   PINFALL_BENCH_MSAA=0|2|4   multisampling of the 3D (default 4, the game's default)
//   PINFALL_BENCH_SHOTS=DIR    also writes DIR/aim.png and DIR/pins.png of the scene
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/PhoneWindow.h"
#include "content/AutoPlayer.h"
#include "content/DefaultSettings.h"
#include "content/venue/VenueLayout.h"
#include "engine/assets/Png.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Settings.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace {
using L = VenueLayout;
constexpr int kWidth = 1080, kHeight = 1920;

constexpr float kFrame = 1.0f / 60.0f;
constexpr long kFrameBound = 36000;

// The single-player game as a player sees it: the real scene, played by the bot on the virtual
// clock up to the moment to draw (the first ball waiting at the foul line, or the pins flying in
// the pin-side view), then held there with time stopped while the frames are timed.
struct GameView {
    ScriptedInput input;
    FrameLoop loop;
    std::string dir = (std::filesystem::temp_directory_path() / "pinfall-bench-render").string();

    explicit GameView(bool pinView) {
        Runtime::Reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Debug::SetEcho(false);
        Application::persistentDataPath = dir;
        Settings::Init(dir + "/settings.json", DefaultSettings());
        Random::InitState(3);
        Screen::SetSize(kWidth, kHeight);
        Input::SetBackend(&input);
        AutoPlayer::StartGame(&input);
        long ballSeen = -1, atPins = -1;
        for (long frame = 0; frame < kFrameBound; ++frame) {
            loop.RunFrame(kFrame);
            GameObject* ball = GameObject::FindWithTag("Ball");
            if (ball && ballSeen < 0) ballSeen = frame;
            if (!pinView && ballSeen >= 0 && frame == ballSeen + 40) break;
            if (ball && ball->activeInHierarchy() && ball->transform()->position().z > L::kCameraSwitchZ &&
                atPins < 0)
                atPins = frame;
            if (pinView && atPins >= 0 && frame == atPins + 30) break;
        }
        Time::timeScale = 0;
    }
    ~GameView() {
        Runtime::Reset();
        RenderSettings::Reset();
        Settings::Reset();
        std::filesystem::remove_all(dir);
        Debug::SetEcho(true);
    }
};

void CountProcessCpu(benchmark::State& state, double startSeconds) {
    state.counters["process_cpu_ms"] = benchmark::Counter((ProcessCpuSeconds() - startSeconds) * 1e3 /
                                                          static_cast<double>(state.iterations()));
}

void Shoot(const char* file) {
    const char* dir = std::getenv("PINFALL_BENCH_SHOTS");
    if (!dir) return;
    if (auto shot = Window()->renderer()->Capture(kWidth, kHeight))
        Png::Save(std::string(dir) + "/" + file, *shot);
}

void ClearAndSwap(benchmark::State& state, SDL_Window* window) {
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        glClearColor(0.04f, 0.035f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    CountProcessCpu(state, cpu);
}

void BM_ClearAndSwap(benchmark::State& state) {
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    ClearAndSwap(state, w->window());
}

// The floor of a window opened with PINFALL_BENCH_MSAA samples in its own framebuffer (depth and
// stencil as the game's), beside the game's window; the game's context is current again after.
void BM_ClearAndSwapMultisampledWindow(benchmark::State& state) {
    SdlPlatform* game = Window();
    if (!game) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    if (Samples() < 2) return state.SkipWithError("PINFALL_BENCH_MSAA is below 2");
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, Samples());
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    GLint samples = 0;
    if (context) {
        SDL_GL_SetSwapInterval(0);
        glGetIntegerv(GL_SAMPLES, &samples);
    }
    if (samples < 2) {
        state.SkipWithError("no multisampled window");
    } else {
        ClearAndSwap(state, window);
        state.counters["samples"] = samples;
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_GL_MakeCurrent(game->window(), gameContext);
}

// One whole frame of the game (its update with time stopped, the drawing and the swap).
void BM_GameFrame(benchmark::State& state, bool pinView) {
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    GameView game(pinView);
    Shoot(pinView ? "pins.png" : "aim.png");
    // Uploads and glyphs happen in the first frames; time the steady state.
    for (int i = 0; i < 5; ++i) w->renderer()->Render(kWidth, kHeight);
    glFinish();
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        game.loop.RunFrame(kFrame);
        w->renderer()->Render(kWidth, kHeight);
        SDL_GL_SwapWindow(w->window());
    }
    CountProcessCpu(state, cpu);
    state.counters["draws"] = w->renderer()->lastFrameStats().drawCalls;
    state.counters["highlights_culled"] = w->renderer()->lastFrameStats().highlightsCulled;
}

BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAndSwapMultisampledWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, AimView, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, PinView, true)->Unit(benchmark::kMillisecond);
}  // namespace
