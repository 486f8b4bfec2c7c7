#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/WholeGames.h"
#include "content/AutoPlayer.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Runtime.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kFrameBound = 36000;

// One whole single-player game on the virtual clock, played by the bot from the scene's start to
// the completion reward in the lobby, as `bowling --headless --scene 1 --autoplay` plays it.
// Returns the simulated seconds.
double PlayOneGame(uint64_t seed, const std::string& dataDir) {
    Runtime::Reset();
    std::filesystem::remove(dataDir + "/GameData.txt");
    Application::persistentDataPath = dataDir;
    ScriptedInput input;
    Input::SetBackend(&input);
    Random::InitState(seed);
    AutoPlayer* bot = AutoPlayer::StartGame(&input);
    FrameLoop loop;
    long frames = 0;
    while (!bot->done() && frames < kFrameBound) {
        loop.RunFrame(kFrame);
        ++frames;
    }
    Runtime::Reset();
    return frames * static_cast<double>(kFrame);
}

void BM_WholeSinglePlayerGame(benchmark::State& state) {
    TimeWholeGames(state, "pinfall-bench-game", PlayOneGame,
                   "simulated seconds per second: goal at least 400");
}
BENCHMARK(BM_WholeSinglePlayerGame)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
