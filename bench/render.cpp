// Frame cost of the game at the phone's 1080 x 1920, in one window and one driver: a bare
// clear-and-swap frame of the game's window (one sample: the game multisamples the 3D in a target
// of its own), and of a window whose own framebuffer holds the samples, against a whole frame of the
// single-player game (the hall, the rack, the ball with its shadow, the score card and the rest of the
// screen) from the throwing view and from the pin-side view, each frame beside a bare one of its
// floor (`cpu_over_floor`, `wall_over_floor`). Needs a display (DISPLAY, e.g. Xvfb :99 -screen
// 0 1080x1920x24).
//   PINFALL_BENCH_MSAA=0|2|4   multisampling of the 3D (default 4, the game's default)
//   PINFALL_BENCH_SHOTS=DIR    also writes DIR/aim.png and DIR/pins.png of the scene
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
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

void ClearAndSwapOnce(SDL_Window* window) {
    glClearColor(0.04f, 0.035f, 0.07f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

void ClearAndSwap(benchmark::State& state, SDL_Window* window) {
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) ClearAndSwapOnce(window);
    CountProcessCpu(state, cpu);
}

// The window whose bare clear-and-swap is a frame's floor: with PINFALL_BENCH_MSAA below 2 the
// game's own; else one opened beside it with that many samples in its own framebuffer (depth and
// stencil as the game's), since the game resolves its multisampled target into its window. The
// game's context is current whenever the floor is not being drawn.
class FloorWindow {
public:
    explicit FloorWindow(SdlPlatform* game) : game_(game), gameContext_(SDL_GL_GetCurrentContext()) {
        if (Samples() < 2) {
            window_ = game->window();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, Samples());
        own_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                SDL_WINDOW_OPENGL);
        context_ = own_ ? SDL_GL_CreateContext(own_) : nullptr;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        if (context_) {
            SDL_GL_SetSwapInterval(0);
            glGetIntegerv(GL_SAMPLES, &samples_);
        }
        if (samples_ >= 2) window_ = own_;
        Leave();
    }
    ~FloorWindow() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (own_) SDL_DestroyWindow(own_);
        Leave();
    }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    // Null when no multisampled window could be had.
    SDL_Window* window() const { return window_; }
    int samples() const { return samples_; }
    void Enter() {
        if (context_) SDL_GL_MakeCurrent(own_, context_);
    }
    void Leave() { SDL_GL_MakeCurrent(game_->window(), gameContext_); }

private:
    SdlPlatform* game_;
    SDL_GLContext gameContext_;
    SDL_Window* own_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_Window* window_ = nullptr;
    GLint samples_ = 0;
};

void BM_ClearAndSwap(benchmark::State& state) {
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    ClearAndSwap(state, w->window());
}

// The floor of a window opened with PINFALL_BENCH_MSAA samples in its own framebuffer.
void BM_ClearAndSwapMultisampledWindow(benchmark::State& state) {
    SdlPlatform* game = Window();
    if (!game) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    if (Samples() < 2) return state.SkipWithError("PINFALL_BENCH_MSAA is below 2");
    FloorWindow floor(game);
    if (!floor.window()) return state.SkipWithError("no multisampled window");
    floor.Enter();
    ClearAndSwap(state, floor.window());
    floor.Leave();
    state.counters["samples"] = floor.samples();
}

// One whole frame of the game (its update with time stopped, the drawing and the swap), each one
// followed by a bare frame of its floor (not in the timed figures), so that the two are measured
// side by side however busy the machine gets: `cpu_over_floor` and `wall_over_floor` are the
// frame's cost over its floor's, by the process's CPU time and by wall time.
void BM_GameFrame(benchmark::State& state, bool pinView) {
    using Clock = std::chrono::steady_clock;
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    GameView game(pinView);
    Shoot(pinView ? "pins.png" : "aim.png");
    FloorWindow floor(w);
    if (!floor.window()) return state.SkipWithError("no multisampled window for the floor");
    // Uploads and glyphs happen in the first frames; time the steady state.
    for (int i = 0; i < 5; ++i) w->renderer()->Render(kWidth, kHeight);
    glFinish();
    floor.Enter();
    for (int i = 0; i < 5; ++i) ClearAndSwapOnce(floor.window());
    floor.Leave();
    double frameCpu = 0, floorCpu = 0;
    Clock::duration frameWall{}, floorWall{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = ProcessCpuSeconds();
        game.loop.RunFrame(kFrame);
        w->renderer()->Render(kWidth, kHeight);
        SDL_GL_SwapWindow(w->window());
        frameCpu += ProcessCpuSeconds() - c0;
        frameWall += Clock::now() - t0;

        state.PauseTiming();
        floor.Enter();
        const auto t1 = Clock::now();
        const double c1 = ProcessCpuSeconds();
        ClearAndSwapOnce(floor.window());
        floorCpu += ProcessCpuSeconds() - c1;
        floorWall += Clock::now() - t1;
        floor.Leave();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["process_cpu_ms"] = frameCpu * 1e3 / n;
    state.counters["floor_process_cpu_ms"] = floorCpu * 1e3 / n;
    state.counters["cpu_over_floor"] = floorCpu > 0 ? frameCpu / floorCpu : 0;
    state.counters["wall_over_floor"] = floorWall.count() > 0 ? std::chrono::duration<double>(frameWall) /
                                                                    std::chrono::duration<double>(floorWall)
                                                              : 0;
    state.counters["draws"] = w->renderer()->lastFrameStats().drawCalls;
    state.counters["highlights_culled"] = w->renderer()->lastFrameStats().highlightsCulled;
}

BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAndSwapMultisampledWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, AimView, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, PinView, true)->Unit(benchmark::kMillisecond);
}  // namespace
