#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/Debug.h"

// Times whole games played on the virtual clock: `play(seed, dataDir)` plays one and returns its
// simulated seconds. The first game is played untimed, so the generated art and the catalogue are
// made before the clock starts. `goal` labels the figure.
template <class Play>
void TimeWholeGames(benchmark::State& state, const std::string& folder, Play play, const std::string& goal) {
    Debug::SetEcho(false);
    const std::string dir = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::create_directories(dir);
    uint64_t seed = 1;
    play(seed, dir);
    double simulated = 0;
    for (auto _ : state) simulated += play(seed++, dir);
    state.counters["simulated_seconds_per_second"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel(goal);
    state.counters["simulated_seconds_per_game"] =
        benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    std::filesystem::remove_all(dir);
    Debug::SetEcho(true);
}
