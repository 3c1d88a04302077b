// Tearing down a scene of many ticking components, as a scene load does: each leaves the
// runtime's tick list, so the cost per component must not grow with their number.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace Velmora::Bench {
namespace {

struct Ticker : Engine::Behaviour<Ticker> {
    void Update() override {}
};

void BM_TearDownTickers(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine::Runtime runtime;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            runtime.CreateObject("Ticker").AddComponent<Ticker>();
        }
        runtime.Step(1.0f / 60.0f);
        state.ResumeTiming();
        runtime.Scenes().UnloadActive();
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_TearDownTickers)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

} // namespace
} // namespace Velmora::Bench
