// The lobby's frames: an idle lobby against the battle-pass dialog scrolled through its 1000
// levels end to end (goal: at most 1.5 x the idle frame, with a screenful of views), and the
// lobby's start after a game against the single-player scene's start (scene load to the first
// frame with its interface drawn). Headless: the frame is the game's work and the interface's draw
// list, without a GPU.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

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
    DrawListRenderer renderer;
    std::string dir;

    Run() {
        Debug::SetEcho(false);
        Runtime::Reset();
        dir = (std::filesystem::temp_directory_path() / "pinfall-bench-lobby").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::persistentDataPath = dir;
        Screen::SetSize(1080, 1920);
        Input::SetBackend(&input);
        Renderer::SetActive(&renderer);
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
    // One frame as a window runs it: the game's frame, then the interface laid out and drawn.
    void Frame() {
        loop.RunFrame(kFrame);
        renderer.Render(1080, 1920);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    double TimedFrames(int n) {
        const auto start = std::chrono::steady_clock::now();
        Frames(n);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
               n;
    }
};

void BM_BattlePassScrollAgainstIdleLobby(benchmark::State& state) {
    Run run;
    SceneManager::LoadScene(0);
    run.Frames(120);
    GlobalVariable::currentBattlePass->passStatus = true;
    double idle = 0, open = 0, scrolling = 0;
    size_t views = 0;
    int rounds = 0;
    // A first round makes the pictures the levels show (once per run of the program) uncounted.
    for (int round = -1; round < static_cast<int>(state.max_iterations); ++round) {
        if (round == 0) {
            idle = open = scrolling = 0;
            rounds = 0;
        }
        idle += run.TimedFrames(300);
        EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowDialog, std::string("BattlePass"));
        run.Frames(30);
        open += run.TimedFrames(300);
        auto* grid =
            GameObject::Find("Canvas/Dialogs/BattlePass/List/Viewport/Content")->GetComponent<DataGrid>();
        // From level 1 to level 1000 over ten seconds of frames, one step a frame.
        constexpr int kSteps = 600;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 1; i <= kSteps; ++i) {
            grid->SetVerticalPos(1.0f - static_cast<float>(i) / kSteps);
            run.Frame();
        }
        scrolling +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
            kSteps;
        views = grid->ItemRenders().size();
        GameObject* dialog = GameObject::Find("Canvas/Dialogs/BattlePass");
        EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, dialog);
        run.Frames(30);
        ++rounds;
    }
    for (auto _ : state) benchmark::DoNotOptimize(rounds);
    state.counters["idle_frame_ms"] = idle / rounds;
    state.counters["open_frame_ms"] = open / rounds;
    state.counters["scroll_frame_ms"] = scrolling / rounds;
    state.counters["scroll_over_idle"] = scrolling / idle;
    state.counters["views"] = static_cast<double>(views);
}
BENCHMARK(BM_BattlePassScrollAgainstIdleLobby)->Unit(benchmark::kMillisecond)->Iterations(5);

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
