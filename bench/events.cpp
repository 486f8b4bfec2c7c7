// A raise on the event bus against the plainest dispatch there is: a loop over std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/EventsManage.h"

namespace {
struct Sink {
    long calls = 0;
    void OnEvent(const EventData& data) { calls += std::get<int32_t>(data); }
};

void BM_EventsManageRaise(benchmark::State& state) {
    EventsManage& bus = *EventsManage::GetInstance();
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks)
        bus.AttachEvent(EventsKey::BottleDown, EventsManage::CommonEvent::Bind<&Sink::OnEvent>(&s));
    const EventData payload = int32_t{1};
    for (auto _ : state) bus.TriigerEvent(EventsKey::BottleDown, payload);
    for (Sink& s : sinks) {
        benchmark::DoNotOptimize(s.calls);
        bus.DetachEvent(EventsKey::BottleDown, EventsManage::CommonEvent::Bind<&Sink::OnEvent>(&s));
    }
}

void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(const EventData&)>> handlers;
    for (Sink& s : sinks) handlers.emplace_back([&s](const EventData& d) { s.OnEvent(d); });
    const EventData payload = int32_t{1};
    for (auto _ : state) {
        for (const auto& h : handlers) h(payload);
        benchmark::ClobberMemory();
    }
    for (Sink& s : sinks) benchmark::DoNotOptimize(s.calls);
}
}  // namespace

BENCHMARK(BM_EventsManageRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);
