// The lobby's frames: an idle lobby against the battle-pass dialog scrolled through its 1000
// levels end to end (goal: at most 1.5 x the idle frame, with a screenful of views), and the
// lobby's start after a game against the single-player scene's start (scene load to the first
// frame with its interface drawn). The scroll is timed twice: headless, where a frame is the
// game's update and the interface's draw list without a GPU, and in a window, where a frame is
// the update, the whole picture drawn and the swap (needs a display, see bench/PhoneWindow.h).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/PhoneWindow.h"
#include "content/Scenes.h"
#include "content/Startup.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIRenderer.h"
#include "lobby/DataGrid.h"
#include "save/GameDataManger.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Builds the interface's draw list every frame, as the window's renderer does before it draws.
class DrawListRenderer : public Renderer {
public:
    std::string name() const override { return "draw list"; }
    void Render(int, int) override {
        UIRenderer::Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    std::shared_ptr<Texture2D> Capture(int, int) override { return nullptr; }
    DrawList2D list;
};

struct Run {
    ScriptedInput input;
    FrameLoop loop;
    DrawListRenderer list;
    SdlPlatform* window = nullptr;
    Renderer* renderer = &list;
    std::string dir;

    // Headless without a window; with one, every frame is drawn into it and swapped.
    explicit Run(SdlPlatform* drawTo = nullptr) : window(drawTo) {
        if (window) renderer = window->renderer();
        Debug::SetEcho(false);
        Runtime::Reset();
        dir = (std::filesystem::temp_directory_path() / "pinfall-bench-lobby").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::persistentDataPath = dir;
        Screen::SetSize(kPhoneWidth, kPhoneHeight);
        Input::SetBackend(&input);
        Renderer::SetActive(renderer);
        RegisterGameScenes();
        InitGame();
        GlobalVariable::isSpalsh = false;  // straight to the main panel
        GameDataManger::SetLoginDays();    // checked in today: no dialog opens by itself
    }
    ~Run() {
        Runtime::Reset();
        Renderer::SetActive(nullptr);
        std::filesystem::remove_all(dir);
        Debug::SetEcho(true);
    }
    // One frame as a window runs it: the game's frame, then the picture. A window would keep the
    // picture of an unchanged frame; here every frame is drawn, the idle ones too.
    void Frame() {
        loop.RunFrame(kFrame);
        renderer->Render(kPhoneWidth, kPhoneHeight);
        if (window) SDL_GL_SwapWindow(window->window());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// Wall-clock and whole-process CPU milliseconds per frame over a stretch of frames; in a window
// the driver's queued work is finished at both ends.
struct FrameClock {
    bool drawn;
    std::chrono::steady_clock::time_point start;
    double cpu;
    explicit FrameClock(bool window) : drawn(window) {
        if (drawn) glFinish();
        start = std::chrono::steady_clock::now();
        cpu = ProcessCpuSeconds();
    }
    // Adds this stretch's per-frame figures to the sums.
    void Stop(int frames, double& wallSum, double& cpuSum) const {
        if (drawn) glFinish();
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        wallSum += wall / frames;
        cpuSum += (ProcessCpuSeconds() - cpu) * 1e3 / frames;
    }
};

struct ScrollFigures {
    double idle = 0, open = 0, scrolling = 0;           // wall ms a frame
    double idleCpu = 0, openCpu = 0, scrollingCpu = 0;  // process CPU ms a frame
    size_t views = 0;
    int rounds = 0;
};

// The idle lobby, the open dialog at rest, then the dialog scrolled from level 1 to level 1000.
ScrollFigures ScrollAgainstIdle(Run& run, int rounds) {
    SceneManager::LoadScene(0);
    run.Frames(120);
    GlobalVariable::currentBattlePass->passStatus = true;
    ScrollFigures f;
    // A first round makes the pictures the levels show (once per run of the program) uncounted.
    for (int round = -1; round < rounds; ++round) {
        if (round == 0) f = {};
        const bool drawn = run.window != nullptr;
        // A drawn frame costs thousands of headless ones: fewer still frames make its average.
        const int still = drawn ? 120 : 300;
        {
            const FrameClock clock(drawn);
            run.Frames(still);
            clock.Stop(still, f.idle, f.idleCpu);
        }
        EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowDialog, std::string("BattlePass"));
        run.Frames(30);
        {
            const FrameClock clock(drawn);
            run.Frames(still);
            clock.Stop(still, f.open, f.openCpu);
        }
        auto* grid =
            GameObject::Find("Canvas/Dialogs/BattlePass/List/Viewport/Content")->GetComponent<DataGrid>();
        // From level 1 to level 1000 over ten seconds of frames, one step a frame.
        constexpr int kSteps = 600;
        {
            const FrameClock clock(drawn);
            for (int i = 1; i <= kSteps; ++i) {
                grid->SetVerticalPos(1.0f - static_cast<float>(i) / kSteps);
                run.Frame();
            }
            clock.Stop(kSteps, f.scrolling, f.scrollingCpu);
        }
        f.views = grid->ItemRenders().size();
        GameObject* dialog = GameObject::Find("Canvas/Dialogs/BattlePass");
        EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, dialog);
        run.Frames(30);
        ++f.rounds;
    }
    return f;
}

void CountWallClock(benchmark::State& state, const ScrollFigures& f) {
    for (auto _ : state) benchmark::DoNotOptimize(f.rounds);
    state.counters["idle_frame_ms"] = f.idle / f.rounds;
    state.counters["open_frame_ms"] = f.open / f.rounds;
    state.counters["scroll_frame_ms"] = f.scrolling / f.rounds;
    state.counters["scroll_over_idle"] = f.scrolling / f.idle;
    state.counters["views"] = static_cast<double>(f.views);
}

// Headless: the update and the interface's draw list; the scroll's ratio is the update-only one.
void BM_BattlePassScrollAgainstIdleLobby(benchmark::State& state) {
    Run run;
    CountWallClock(state, ScrollAgainstIdle(run, static_cast<int>(state.max_iterations)));
}
BENCHMARK(BM_BattlePassScrollAgainstIdleLobby)->Unit(benchmark::kMillisecond)->Iterations(5);

// In the window: the update, the whole frame drawn (the lobby's 3D scene behind its interface,
// then the interface) and the swap, as a player sees each frame; by wall clock and by the
// process's CPU time (the software rasterizer's threads included).
void BM_BattlePassScrollAgainstIdleLobbyDrawn(benchmark::State& state) {
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    Run run(w);
    const ScrollFigures f = ScrollAgainstIdle(run, static_cast<int>(state.max_iterations));
    CountWallClock(state, f);
    state.counters["idle_process_cpu_ms"] = f.idleCpu / f.rounds;
    state.counters["open_process_cpu_ms"] = f.openCpu / f.rounds;
    state.counters["scroll_process_cpu_ms"] = f.scrollingCpu / f.rounds;
    state.counters["scroll_over_idle_cpu"] = f.scrollingCpu / f.idleCpu;
}
BENCHMARK(BM_BattlePassScrollAgainstIdleLobbyDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

// Leaving scene `from` for scene `to`: the load and the first frame of the new scene.
void SceneStart(benchmark::State& state, int from, int to) {
    Run run;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene(from);
        run.Frames(5);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        SceneManager::LoadScene(to);
        run.Frame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["start_ms"] = total / static_cast<double>(state.iterations());
}

void BM_LobbyStartAfterAGame(benchmark::State& state) {
    SceneStart(state, 1, 0);
}
BENCHMARK(BM_LobbyStartAfterAGame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SinglePlayerSceneStart(benchmark::State& state) {
    SceneStart(state, 0, 1);
}
BENCHMARK(BM_SinglePlayerSceneStart)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
