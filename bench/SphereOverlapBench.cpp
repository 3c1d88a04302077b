// One sphere overlap query against a layer mask in a world of many static boxes.
#include "bench/PhysicsRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "tools/allocation/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace Velmora::Bench {
namespace {

// Boxes 2 wide on a square grid 4 apart: the area grows with the count and the density
// stays the same, so the query meets the same neighbourhood at every size.
constexpr float gridSpacing = 4.0f;
constexpr float boxSize = 2.0f;
constexpr int layerCount = 4;
// Reaches the 3 x 3 boxes around the one it is centred on; the mask keeps half the layers.
constexpr float queryRadius = 4.5f;
const uint32_t queryMask = Engine::LayerMask::Of(1, 2);

int GridSide(int boxes) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
}

Engine::Vector3 GridPoint(int column, int row) {
    return {gridSpacing * static_cast<float>(column), 0.0f, gridSpacing * static_cast<float>(row)};
}

void PlaceBoxes(Engine::Runtime& runtime, int boxes) {
    const int side = GridSide(boxes);
    for (int i = 0; i < boxes; ++i) {
        const int column = i % side;
        const int row = i / side;
        Engine::GameObject& box = runtime.CreateObject("Box");
        box.SetPosition(GridPoint(column, row));
        // Neighbours along a row and along a column sit on different layers.
        box.SetLayer((column + 2 * row) % layerCount);
        box.AddComponent<Engine::BoxCollider>(Engine::Vector3(boxSize));
    }
}

void BM_SphereOverlap(benchmark::State& state) {
    const auto boxes = static_cast<int>(state.range(0));
    PhysicsRuntime engine;
    PlaceBoxes(engine.runtime, boxes);
    // A second of frames lets Bullet's broadphase move the resting boxes into its static tree.
    for (int frame = 0; frame < 60; ++frame) {
        engine.runtime.Step(1.0f / 60.0f);
    }
    const int middle = GridSide(boxes) / 2;
    const Engine::Vector3 center = GridPoint(middle, middle);
    std::vector<Engine::Collider*> found;
    // The first query sizes the result list.
    int hits = Engine::Physics::OverlapSphere(center, queryRadius, queryMask, found);

    const uint64_t allocationsBefore = Tools::AllocationCount();
    for (auto _ : state) {
        hits = Engine::Physics::OverlapSphere(center, queryRadius, queryMask, found);
        benchmark::DoNotOptimize(hits);
    }
    const uint64_t allocations = Tools::AllocationCount() - allocationsBefore;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["found"] = static_cast<double>(hits);
}

BENCHMARK(BM_SphereOverlap)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
} // namespace Velmora::Bench
