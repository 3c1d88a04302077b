// The end-game phase, to hold against play (BM_TrackFrame): a level's ball rolls into its
// walls and the end-game screen comes in. BM_FinishFrames times every frame from the finish
// line until the freed bricks have flown and settled, for the first level and one of the
// hardest; BM_EndGameFrame times the first level's frames after that. The pieces left in view
// still move; nothing unseen should cost anything.
#include "bench/LongLevelRun.h"
#include "game/levelplay/IngameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <vector>

namespace Velmora::Bench {
namespace {

// Ten seconds: the bricks' flight, their settling, the screens' fades and the confetti.
constexpr int endGameSettleFrames = 600;
// Any level is over well within a minute at the stand-in's pace.
constexpr int maxRunFrames = 60 * 60;
// The stand-in's ball starts this many size steps up, more than any level has walls, so that
// it smashes them all and reaches the finish line.
constexpr int wallsToSmash = 12;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

// The shipped content at the given level; false, with the benchmark skipped, when it cannot
// be loaded.
bool LoadLevel(benchmark::State& state, int32_t levelNumber, LongLevel& level) {
    try {
        level = {GameContent::Load(VELMORA_CONTENT_DIR), levelNumber};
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

// The stand-in rolls into the walls, smashing them all, and on to the finish line; the run ends
// on the end-game screen, and the stand-in stops.
PlayedRun PlayToTheFinish(benchmark::State& state, Engine::Runtime& runtime, const LongLevel& level) {
    StandInRunner* runner = StartLongRun(runtime, level);
    IngameManager* flow = IngameManager::Instance();
    if (runner == nullptr || flow == nullptr) {
        state.SkipWithError("the Ingame scene has no player or game flow");
        return {};
    }
    for (int i = 0; i < wallsToSmash; ++i) {
        PlayerController::Instance()->OnPlayerScaleUp();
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
    if (flow->IngameState() != IngameState::Ingame_CompleteLevel) {
        state.SkipWithError("the stand-in's ball burst before the finish line");
        return {};
    }
    return {true, Microseconds(played) / std::max(playFrames, 1)};
}

void BM_EndGameFrame(benchmark::State& state) {
    LongLevel firstLevel;
    if (!LoadLevel(state, 1, firstLevel)) {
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

// The worst frame of the phase is that of the frame costliest in the middle of the runs: each
// frame's median over them, so that a frame that costs more in every run counts and one the
// busy machine held up once does not. The costliest single frame is beside it.
double WorstMedianFrame(std::vector<std::array<double, endGameSettleFrames>>& runs) {
    double worst = 0.0;
    std::vector<double> frame(runs.size());
    for (size_t i = 0; i < endGameSettleFrames; ++i) {
        for (size_t run = 0; run < runs.size(); ++run) {
            frame[run] = runs[run][i];
        }
        std::nth_element(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(frame.size() / 2),
                         frame.end());
        worst = std::max(worst, frame[frame.size() / 2]);
    }
    return worst;
}

// Each iteration plays a fresh run of the level given as the argument to its finish line
// (untimed) and times the frames from there to the settled end-game screen: the worst and the
// mean of them, beside the mean frame of the same run's play.
void BM_FinishFrames(benchmark::State& state) {
    LongLevel level;
    if (!LoadLevel(state, static_cast<int32_t>(state.range(0)), level)) {
        return;
    }
    std::vector<std::array<double, endGameSettleFrames>> runs;
    runs.reserve(static_cast<size_t>(state.max_iterations));
    double worstSingle = 0.0;
    double finishTotal = 0.0;
    double playTotal = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        PhysicsRuntime engine;
        Engine::Runtime& runtime = engine.runtime;
        const PlayedRun run = PlayToTheFinish(state, runtime, level);
        if (!run.ended) {
            return;
        }
        std::array<double, endGameSettleFrames>& frames = runs.emplace_back();
        state.ResumeTiming();
        for (int i = 0; i < endGameSettleFrames; ++i) {
            const Clock::time_point before = Clock::now();
            runtime.Step(frameSeconds);
            const double frame = Microseconds(Clock::now() - before);
            frames[static_cast<size_t>(i)] = frame;
            worstSingle = std::max(worstSingle, frame);
            finishTotal += frame;
        }
        state.PauseTiming(); // the run's tear-down
        playTotal += run.meanPlayMicroseconds;
        runtime.Scenes().UnloadActive();
        state.ResumeTiming();
    }
    const auto count = static_cast<double>(runs.size());
    state.counters["worst_finish_frame_us"] = WorstMedianFrame(runs);
    state.counters["worst_single_frame_us"] = worstSingle;
    state.counters["mean_finish_frame_us"] = finishTotal / (count * endGameSettleFrames);
    state.counters["mean_play_frame_us"] = playTotal / count;
}

BENCHMARK(BM_EndGameFrame);
BENCHMARK(BM_FinishFrames)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace Velmora::Bench
