// One count-down pass over 1000 registered timers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Timer.h"
#include "core/TimerManager.h"

namespace {
// range(0) = 1: every timer expires on every pass (its callback runs); 0: none does.
void BM_TimerPass1000(benchmark::State& state) {
    const bool expiring = state.range(0) != 0;
    long expiries = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(
            std::make_unique<Timer>(expiring ? 0.001f : 1e9f, 2147483647, [&expiries] { ++expiries; }));
        timers.back()->Start();
    }
    for (auto _ : state) TimerManager::FramePass(0.016f);
    benchmark::DoNotOptimize(expiries);
    state.SetItemsProcessed(state.iterations() * 1000);
}
}  // namespace

BENCHMARK(BM_TimerPass1000)->Arg(0)->Arg(1);
