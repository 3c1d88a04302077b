// One frame of the end-game phase, to hold against one of play (BM_TrackFrame): the first
// level's ball rolls into its walls, the end-game screen comes in, and once
// the freed bricks have flown and settled the frames are timed. The pieces left in view still
// move; nothing unseen should cost anything.
#include "bench/LongLevelRun.h"
#include "game/levelplay/IngameManager.h"

#include <benchmark/benchmark.h>

#include <exception>

namespace Velmora::Bench {
namespace {

// Ten seconds: the bricks' flight, their settling, the screens' fades and the confetti.
constexpr int endGameSettleFrames = 600;
// The first level is over well within a minute at the stand-in's pace.
constexpr int maxRunFrames = 60 * 60;

void BM_EndGameFrame(benchmark::State& state) {
    LongLevel firstLevel;
    try {
        firstLevel = {GameContent::Load(VELMORA_CONTENT_DIR), 1};
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    PhysicsRuntime engine;
    Engine::Runtime& runtime = engine.runtime;
    StandInRunner* runner = StartLongRun(runtime, firstLevel);
    IngameManager* flow = IngameManager::Instance();
    if (runner == nullptr || flow == nullptr) {
        state.SkipWithError("the Ingame scene has no player or game flow");
        return;
    }
    // The stand-in rolls into the walls, smashing them, until they have worn its ball away or
    // it reaches the finish; either way the run ends on the end-game screen.
    bool started = false;
    for (int frame = 0; !started || flow->IngameState() == IngameState::Ingame_Playing; ++frame) {
        if (frame == maxRunFrames) {
            state.SkipWithError("the stand-in's run never ended");
            return;
        }
        runtime.Step(frameSeconds);
        started = started || flow->IngameState() == IngameState::Ingame_Playing;
    }
    runner->SetEnabled(false);
    for (int i = 0; i < endGameSettleFrames; ++i) {
        runtime.Step(frameSeconds);
    }
    const Engine::PhysicsWorld::Counts settled = engine.physics.LiveCounts();

    for (auto _ : state) {
        runtime.Step(frameSeconds);
    }
    if (flow->IngameState() == IngameState::Ingame_Playing) {
        state.SkipWithError("the run did not stay over");
        return;
    }
    state.counters["bodies"] = settled.bodies;
    state.counters["awake_bodies"] = settled.awakeBodies;
    state.counters["colliders"] = settled.colliders;
}

BENCHMARK(BM_EndGameFrame);

} // namespace
} // namespace Velmora::Bench
