#include <benchmark/benchmark.h>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {
struct Idle : Component {
    void Update() override {}
};

// One headless frame over 1000 objects with one idle component each: the fixed cost the runtime
// adds to every frame of a busy scene.
void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < 1000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    FrameLoop loop;
    loop.RunFrame(1.0f / 60.0f);
    for (auto _ : state) loop.RunFrame(1.0f / 60.0f);
    Runtime::Reset();
}
BENCHMARK(BM_FrameWith1000IdleComponents)->Unit(benchmark::kMicrosecond);
}  // namespace
