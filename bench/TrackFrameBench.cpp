// One frame of the "Ingame" scene in steady state: the real content, a level far longer than
// any run, and every piece of its track in play around a player that rolls on and on.
#include "bench/LongLevelRun.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "tools/allocation/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <exception>
#include <string>

namespace Velmora::Bench {
namespace {

// The counts of each kind's pool, by the name its counters carry.
struct KindCounts {
    // The name is the prefix of the counters reported below, so it has to differ for each entry.
    const char* kind;
    Engine::PoolCounts counts;
};

std::array<KindCounts, 5> CountsOf(const PoolManager& pool) {
    // The outer braces are for std::array and the array inside it, the inner ones for each
    // KindCounts.
    return {{{"tiles", pool.PlatformCounts()},
             {"strips", pool.ColorPlatformCounts()},
             {"builder_balls", pool.BuilderBallCounts()},
             {"destroyer_balls", pool.DestroyerBallCounts()},
             {"walls", pool.WallCounts()}}};
}

size_t MadeOfAll(const std::array<KindCounts, 5>& kinds) {
    size_t made = 0;
    for (const KindCounts& kind : kinds) {
        made += kind.counts.made;
    }
    return made;
}

void BM_TrackFrame(benchmark::State& state) {
    LongLevel longLevel;
    if (!LoadLongLevelFor(state, longLevel)) {
        return;
    }
    // Declared after longLevel and so destroyed before it: the scene is unloaded while the level's
    // content still exists.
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
    // The baseline for pieces_made_timed, taken after the warm-up so that filling the pools at the
    // start is left out.
    const size_t madeWarm = MadeOfAll(CountsOf(*pool));

    // Read right before and after the loop, so the counter names and the checks below add no
    // allocations to the figure.
    const uint64_t allocationsBefore = Tools::AllocationCount();
    for (auto _ : state) {
        runtime.Step(frameSeconds);
    }
    const uint64_t allocations = Tools::AllocationCount() - allocationsBefore;

    // Checked once after the loop, which keeps it out of the timing. The benchmark library picks
    // the number of frames, so a long run could reach the finish, and its average would then mix
    // in frames of another state.
    if (flow->IngameState() != IngameState::Ingame_Playing || playerObject.Position().z >= flow->FinishZ()) {
        state.SkipWithError("the level ended during the run: it needs more tiles");
        return;
    }
    // An exact comparison is enough: the scale is only expected to be the very value read before
    // the warm-up.
    if (player->MeshScale() != playerSize) {
        state.SkipWithError("the stand-in touched a ball: the run was not the steady state");
        return;
    }
    const std::array<KindCounts, 5> after = CountsOf(*pool);
    // Divided by the iterations: 50 allocations over 1000 frames are reported as 0.05.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["warmup_frames"] = static_cast<double>(warmUpFrames);
    size_t inPlay = 0;
    for (const KindCounts& kind : after) {
        const std::string name = kind.kind;
        // Read once at the end and not averaged per frame, unlike the allocations.
        state.counters[name + "_made"] = static_cast<double>(kind.counts.made);
        state.counters[name + "_reused"] = static_cast<double>(kind.counts.reused);
        state.counters[name + "_in_use"] = static_cast<double>(kind.counts.inUse);
        inPlay += kind.counts.inUse;
    }
    state.counters["pieces_in_play"] = static_cast<double>(inPlay);
    // With 120 pieces made by the end of the warm-up and 123 now, this reports 3; 0 means the
    // timed frames made no new piece.
    state.counters["pieces_made_timed"] = static_cast<double>(MadeOfAll(after) - madeWarm);
}

BENCHMARK(BM_TrackFrame);

} // namespace
} // namespace Velmora::Bench
