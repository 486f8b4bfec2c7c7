#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/WholeGames.h"
#include "content/DefaultSettings.h"
#include "content/Scenes.h"
#include "content/Startup.h"
#include "content/VersusAutoPlayer.h"
#include "core/Battle.h"
#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "lobby/Lobby.h"
#include "versus/Competition.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kFrameBound = 60000;

struct Run {
    ScriptedInput input;
    FrameLoop loop;
    VersusAutoPlayer* bot = nullptr;
};

// A fresh run of the game in `dataDir` with the bot on an object kept across scene loads.
std::unique_ptr<Run> StartRun(uint64_t seed, const std::string& dataDir, const std::string& service) {
    Runtime::Reset();
    std::filesystem::remove(dataDir + "/GameData.txt");
    Application::persistentDataPath = dataDir;
    Settings::Reset();
    Settings::Init(dataDir + "/settings.json", DefaultSettings());
    Settings::ApplyOverride("network.force=true");
    Settings::ApplyOverride("profileService.base=" + service);
    Settings::ApplyOverride("profileService.pictureBase=" + service);
    auto run = std::make_unique<Run>();
    Input::SetBackend(&run->input);
    Random::InitState(seed);
    RegisterGameScenes();
    InitGame();
    return run;
}

void AddBot(Run& run) {
    GameObject* holder = GameObject::Create("AutoPlayer");
    GameObject::DontDestroyOnLoad(holder);
    run.bot = holder->AddComponent<VersusAutoPlayer>();
    run.bot->input = &run.input;
}

// One whole versus game on the virtual clock, both sides, from the versus scene's start to the
// game-over panel. Returns the simulated seconds.
double PlayOneGame(uint64_t seed, const std::string& dataDir) {
    auto run = StartRun(seed, dataDir, "http://127.0.0.1:9");
    StartOutsideLobby();
    auto battle = std::make_shared<Battle>();
    battle->player1 = GlobalVariable::currentPlayer;
    battle->player2 = std::make_shared<Player>();
    GlobalVariable::vsBattle = battle;
    GlobalVariable::lanSceneIndex = 0;
    SceneManager::LoadScene(3);
    AddBot(*run);
    long frames = 0;
    while (!GlobalVariable::isGameOver && frames < kFrameBound) {
        run->loop.RunFrame(kFrame);
        ++frames;
    }
    Runtime::Reset();
    return frames * static_cast<double>(kFrame);
}

void BM_WholeVersusGame(benchmark::State& state) {
    TimeWholeGames(state, "pinfall-bench-versus", PlayOneGame,
                   "simulated seconds per second: goal at least 200");
}
BENCHMARK(BM_WholeVersusGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The profile service on an ephemeral loopback port, for as long as this object lives.
class Service {
public:
    Service() {
        const auto dir = std::filesystem::temp_directory_path() / "pinfall-bench-service";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string log = (dir / "log").string();
        const std::string cmd = std::string(PINFALL_BINARY_DIR) +
                                "/bowling-profile-service --listen 127.0.0.1:0 --demo 50 --data-dir " +
                                dir.string() + " >" + log + " 2>&1 </dev/null & echo $!";
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char line[64];
            if (fgets(line, sizeof line, p)) pid_ = std::atoi(line);
            pclose(p);
        }
        // Its log names the port it took; a bounded wait for it.
        for (int i = 0; i < 100 && base_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream in(log);
            for (std::string s; std::getline(in, s);)
                if (const auto at = s.find("serving on "); at != std::string::npos)
                    base_ = "http://" + s.substr(at + 11, s.find(' ', at + 11) - at - 11);
        }
    }
    ~Service() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    const std::string& base() const { return base_; }

private:
    int pid_ = 0;
    std::string base_;
};

// From the tap on a venue's play button to the versus scene's first frame, against the local
// service: the wall time of the frames in between. The virtual clock runs the screen's animations
// as fast as the frames compute, so their fixed lengths cost only their frames.
void BM_MatchmakingToTheVersusScene(benchmark::State& state) {
    Debug::SetEcho(false);
    Service service;
    if (service.base().empty()) {
        state.SkipWithError("the profile service did not start");
        return;
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "pinfall-bench-matching").string();
    std::filesystem::create_directories(dir);
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = StartRun(seed++, dir, service.base());
        SceneManager::LoadScene(0);
        for (int i = 0; i < 5; ++i) run->loop.RunFrame(kFrame);
        GlobalVariable::currentPlayer->playerCoins = 100000;
        Lobby* lobby = GameObject::Find("Canvas")->GetComponent<Lobby>();
        auto* competition =
            lobby->personal->transform()->Find("Competition")->gameObject()->GetComponent<Competition>();
        state.ResumeTiming();
        competition->SceneChoose(0);
        long frames = 0;
        while (SceneManager::GetActiveScene()->buildIndex() != 3 && frames < kFrameBound) {
            run->loop.RunFrame(kFrame);
            ++frames;
        }
        run->loop.RunFrame(kFrame);
        state.PauseTiming();
        Runtime::Reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    Debug::SetEcho(true);
}
BENCHMARK(BM_MatchmakingToTheVersusScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}  // namespace
