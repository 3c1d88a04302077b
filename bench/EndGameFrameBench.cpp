// The end-game phase, to hold against play (BM_TrackFrame): the first level's ball rolls into
// its walls and the end-game screen comes in. BM_FinishFrames times every frame from the
// finish line until the freed bricks have flown and settled; BM_EndGameFrame times the
// frames after that. The pieces left in view still move; nothing unseen should cost anything.
#include "bench/LongLevelRun.h"
#include "game/levelplay/IngameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>

namespace Velmora::Bench {
namespace {

// Ten seconds: the bricks' flight, their settling, the screens' fades and the confetti.
constexpr int endGameSettleFrames = 600;
// The first level is over well within a minute at the stand-in's pace.
constexpr int maxRunFrames = 60 * 60;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

// The first level's content; false, with the benchmark skipped, when it cannot be loaded.
bool LoadFirstLevel(benchmark::State& state, LongLevel& firstLevel) {
    try {
        firstLevel = {GameContent::Load(VELMORA_CONTENT_DIR), 1};
        return true;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return false;
    }
}

// The frames of a run up to its finish line, and the mean of those in play.
struct PlayedRun {
    bool ended = false;
    double meanPlayMicroseconds = 0.0;
};

// The stand-in rolls into the walls, smashing them, until they have worn its ball away or it
// reaches the finish; either way the run ends on the end-game screen, and the stand-in stops.
PlayedRun PlayToTheFinish(benchmark::State& state, Engine::Runtime& runtime, const LongLevel& level) {
    StandInRunner* runner = StartLongRun(runtime, level);
    IngameManager* flow = IngameManager::Instance();
    if (runner == nullptr || flow == nullptr) {
        state.SkipWithError("the Ingame scene has no player or game flow");
        return {};
    }
    bool started = false;
    Clock::duration played{};
    int playFrames = 0;
    for (int frame = 0; !started || flow->IngameState() == IngameState::Ingame_Playing; ++frame) {
        if (frame == maxRunFrames) {
            state.SkipWithError("the stand-in's run never ended");
            return {};
        }
        const Clock::time_point before = Clock::now();
        runtime.Step(frameSeconds);
        if (started) {
            played += Clock::now() - before;
            ++playFrames;
        }
        started = started || flow->IngameState() == IngameState::Ingame_Playing;
    }
    runner->SetEnabled(false);
    return {true, Microseconds(played) / std::max(playFrames, 1)};
}

void BM_EndGameFrame(benchmark::State& state) {
    LongLevel firstLevel;
    if (!LoadFirstLevel(state, firstLevel)) {
        return;
    }
    PhysicsRuntime engine;
    Engine::Runtime& runtime = engine.runtime;
    if (!PlayToTheFinish(state, runtime, firstLevel).ended) {
        return;
    }
    for (int i = 0; i < endGameSettleFrames; ++i) {
        runtime.Step(frameSeconds);
    }
    const Engine::PhysicsWorld::Counts settled = engine.physics.LiveCounts();

    for (auto _ : state) {
        runtime.Step(frameSeconds);
    }
    if (IngameManager::Instance()->IngameState() == IngameState::Ingame_Playing) {
        state.SkipWithError("the run did not stay over");
        return;
    }
    state.counters["bodies"] = settled.bodies;
    state.counters["awake_bodies"] = settled.awakeBodies;
    state.counters["colliders"] = settled.colliders;
}

// Each iteration plays a fresh run to its finish line (untimed) and times the frames from
// there to the settled end-game screen: the worst and the mean of them, beside the mean frame
// of the same run's play.
void BM_FinishFrames(benchmark::State& state) {
    LongLevel firstLevel;
    if (!LoadFirstLevel(state, firstLevel)) {
        return;
    }
    double worst = 0.0;
    double finishTotal = 0.0;
    double playTotal = 0.0;
    int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PhysicsRuntime engine;
        Engine::Runtime& runtime = engine.runtime;
        const PlayedRun run = PlayToTheFinish(state, runtime, firstLevel);
        if (!run.ended) {
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < endGameSettleFrames; ++i) {
            const Clock::time_point before = Clock::now();
            runtime.Step(frameSeconds);
            const double frame = Microseconds(Clock::now() - before);
            worst = std::max(worst, frame);
            finishTotal += frame;
        }
        state.PauseTiming(); // the run's tear-down
        playTotal += run.meanPlayMicroseconds;
        ++runs;
        runtime.Scenes().UnloadActive();
        state.ResumeTiming();
    }
    state.counters["worst_finish_frame_us"] = worst;
    state.counters["mean_finish_frame_us"] = finishTotal / static_cast<double>(runs * endGameSettleFrames);
    state.counters["mean_play_frame_us"] = playTotal / static_cast<double>(runs);
}

BENCHMARK(BM_EndGameFrame);
BENCHMARK(BM_FinishFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace Velmora::Bench
