// Generation time of the pictures the game loads while it plays.
#include <benchmark/benchmark.h>

#include "content/art/BallTextures.h"

// The registered argument is the texture number. DoNotOptimize keeps the compiler from dropping a
// result that nothing reads.
static void BM_BallTexture(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(BallTextures::Make(n));
}
// DenseRange gives each number from 1 to 20 its own timing, so one costly picture stands out
// instead of vanishing in an average.
BENCHMARK(BM_BallTexture)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond);

#include "content/art/IconArt.h"
#include "content/art/LaneTextures.h"
#include "content/art/PinTextures.h"

static void BM_PinTexture(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PinTextures::Make(n));
}
BENCHMARK(BM_PinTexture)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond);

static void BM_LaneTexture(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(LaneTextures::Make(n));
}
BENCHMARK(BM_LaneTexture)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond);

#include "content/audio/MusicLoops.h"

// Takes no argument: every iteration generates the whole lobby loop afresh, inside the timed part.
static void BM_MusicLobby(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MusicLoops::Lobby());
}
BENCHMARK(BM_MusicLobby)->Unit(benchmark::kMillisecond);
