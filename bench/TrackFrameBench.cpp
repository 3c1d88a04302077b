// One frame of the "Ingame" scene in steady state: the real content, a level far longer than
// any run, and every piece of its track in play around a player that rolls on and on.
#include "bench/LongLevelRun.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "tools/allocation/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <exception>

namespace Velmora::Bench {
namespace {

struct PoolSizes {
    size_t tiles = 0, strips = 0, builderBalls = 0, destroyerBalls = 0, walls = 0;

    explicit PoolSizes(const PoolManager& pool)
        : tiles(pool.Platforms().size()), strips(pool.ColorPlatforms().size()),
          builderBalls(pool.BuilderBalls().size()), destroyerBalls(pool.DestroyerBalls().size()),
          walls(pool.Walls().size()) {}
    size_t Total() const { return tiles + strips + builderBalls + destroyerBalls + walls; }
};

// Every piece of the pools that is switched on.
size_t PiecesInPlay(const PoolManager& pool) {
    size_t inPlay = 0;
    const auto count = [&inPlay](const auto& pieces) {
        for (const auto& piece : pieces) {
            inPlay += piece && piece->Object().ActiveInHierarchy() ? 1 : 0;
        }
    };
    count(pool.Platforms());
    count(pool.ColorPlatforms());
    count(pool.BuilderBalls());
    count(pool.DestroyerBalls());
    count(pool.Walls());
    return inPlay;
}

void BM_TrackFrame(benchmark::State& state) {
    LongLevel longLevel;
    if (!LoadLongLevelFor(state, longLevel)) {
        return;
    }
    PhysicsRuntime engine;
    Engine::Runtime& runtime = engine.runtime;
    StandInRunner* runner = StartLongRun(runtime, longLevel);
    PlayerController* player = PlayerController::Instance();
    const IngameManager* flow = IngameManager::Instance();
    const PoolManager* pool = PoolManager::Instance();
    if (runner == nullptr || flow == nullptr || pool == nullptr) {
        state.SkipWithError("the Ingame scene has no player, pool or game flow");
        return;
    }
    Engine::GameObject& playerObject = player->Object();
    const float playerSize = player->MeshScale();
    const int64_t warmUpFrames = WarmUp(runtime, *runner);
    const PoolSizes warm(*pool);

    const uint64_t allocationsBefore = Tools::AllocationCount();
    for (auto _ : state) {
        runtime.Step(frameSeconds);
    }
    const uint64_t allocations = Tools::AllocationCount() - allocationsBefore;

    if (flow->IngameState() != IngameState::Ingame_Playing || playerObject.Position().z >= flow->FinishZ()) {
        state.SkipWithError("the level ended during the run: it needs more tiles");
        return;
    }
    if (player->MeshScale() != playerSize) {
        state.SkipWithError("the stand-in touched a ball: the run was not the steady state");
        return;
    }
    const PoolSizes after(*pool);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pieces_in_play"] = static_cast<double>(PiecesInPlay(*pool));
    state.counters["warmup_frames"] = static_cast<double>(warmUpFrames);
    state.counters["tiles_made"] = static_cast<double>(after.tiles);
    state.counters["strips_made"] = static_cast<double>(after.strips);
    state.counters["builder_balls_made"] = static_cast<double>(after.builderBalls);
    state.counters["destroyer_balls_made"] = static_cast<double>(after.destroyerBalls);
    state.counters["pieces_made_timed"] = static_cast<double>(after.Total() - warm.Total());
}

BENCHMARK(BM_TrackFrame);

} // namespace
} // namespace Velmora::Bench
