// A raise on the event bus against the plainest dispatch there is: a loop over std::function.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "core/EventsManage.h"

namespace {
// The smallest useful handler: it adds the payload to a counter, so the timings show the dispatch
// and hardly any work. The payload must hold an int32_t, or std::get throws.
struct Sink {
    long calls = 0;
    void OnEvent(const EventData& data) { calls += std::get<int32_t>(data); }
};

void BM_EventsManageRaise(benchmark::State& state) {
    EventsManage& bus = *EventsManage::GetInstance();
    // Sized once and never grown, because the bus keeps pointers to the elements.
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks)
        bus.AttachEvent(EventsKey::BottleDown, EventsManage::CommonEvent::Bind<&Sink::OnEvent>(&s));
    const EventData payload = int32_t{1};
    for (auto _ : state) bus.TriigerEvent(EventsKey::BottleDown, payload);
    // The bus is a shared singleton that outlives this function, so each sink is detached before
    // the vector is destroyed; otherwise later raises would call into freed memory.
    for (Sink& s : sinks) {
        benchmark::DoNotOptimize(s.calls);
        bus.DetachEvent(EventsKey::BottleDown, EventsManage::CommonEvent::Bind<&Sink::OnEvent>(&s));
    }
}

// The baseline: the same sinks and payload, called through a plain vector of std::function.
void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(const EventData&)>> handlers;
    for (Sink& s : sinks) handlers.emplace_back([&s](const EventData& d) { s.OnEvent(d); });
    const EventData payload = int32_t{1};
    for (auto _ : state) {
        for (const auto& h : handlers) h(payload);
        // Makes the compiler treat memory as read and written here, so the additions of separate
        // iterations cannot be merged.
        benchmark::ClobberMemory();
    }
    for (Sink& s : sinks) benchmark::DoNotOptimize(s.calls);
}

// Both side by side in batches taken in turn, so a busy machine slows them alike: the counter is
// the raise's time over the plain loop's (goal at one handler: at most 2).
void BM_RaiseOverPlainLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    // Each clock reading is spread over 4096 raises, which keeps its own cost out of the ratio.
    constexpr int kBatch = 4096;
    EventsManage& bus = *EventsManage::GetInstance();
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(const EventData&)>> handlers;
    // Each sink is registered both ways, so both loops do the same additions.
    for (Sink& s : sinks) {
        bus.AttachEvent(EventsKey::BottleDown, EventsManage::CommonEvent::Bind<&Sink::OnEvent>(&s));
        handlers.emplace_back([&s](const EventData& d) { s.OnEvent(d); });
    }
    const EventData payload = int32_t{1};
    Clock::duration raise{}, loop{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) bus.TriigerEvent(EventsKey::BottleDown, payload);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            for (const auto& h : handlers) h(payload);
            benchmark::ClobberMemory();
        }
        raise += t1 - t0;
        loop += Clock::now() - t1;
    }
    // Uses the summed times of all batches: 30 ms of raising against 20 ms of looping gives 1.5.
    state.counters["raise_over_loop"] =
        std::chrono::duration<double>(raise) / std::chrono::duration<double>(loop);
    for (Sink& s : sinks) {
        benchmark::DoNotOptimize(s.calls);
        bus.DetachEvent(EventsKey::BottleDown, EventsManage::CommonEvent::Bind<&Sink::OnEvent>(&s));
    }
}
}  // namespace

// The arguments are handler counts, the same three for each benchmark so that their rows can be
// compared.
BENCHMARK(BM_EventsManageRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseOverPlainLoop)->Arg(1)->Arg(10)->Arg(100);
