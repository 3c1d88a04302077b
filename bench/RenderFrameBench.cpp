// One frame drawn of the "Ingame" scene in steady state, at the size of a phone screen
// (540 wide) and at twice it: the track, the balls and the strips of the long level in
// play, drawn into an offscreen window with the GPU's work finished in the timing.
#include "bench/LongLevelRun.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "tools/allocation/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>

namespace Velmora::Bench {
namespace {

// Frames drawn before the timing, for the driver to settle its buffers and shaders.
constexpr int warmUpDraws = 30;

// The CPU time of the whole process so far, every thread's: a software rasteriser's threads too.
double ProcessMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

void BM_RenderFrame(benchmark::State& state) {
    // No display is needed unless one is asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int width = static_cast<int>(state.range(0));
    const int height = width * 16 / 9;
    std::unique_ptr<Engine::SdlWindow> window;
    try {
        window = std::make_unique<Engine::SdlWindow>("Velmora bench", width, height);
    } catch (const Engine::WindowError& error) {
        state.SkipWithError(error.what());
        return;
    }
    LongLevel longLevel;
    if (!LoadLongLevelFor(state, longLevel)) {
        return;
    }
    PhysicsRuntime engine;
    Engine::Runtime& runtime = engine.runtime;
    StandInRunner* runner = StartLongRun(runtime, longLevel);
    if (runner == nullptr) {
        state.SkipWithError("the Ingame scene has no player");
        return;
    }
    WarmUp(runtime, *runner);

    Engine::GlRenderer renderer(runtime);
    renderer.SetSurfaceSize(window->DrawableSize());
    const Engine::Vector2 fog = longLevel.content->Ingame().fogRange;
    renderer.SetFogRange(fog.x, fog.y);
    for (int i = 0; i < warmUpDraws; ++i) {
        renderer.Draw();
    }
    glFinish();

    using Clock = std::chrono::steady_clock;
    Clock::duration drawing{};
    const double processBefore = ProcessMilliseconds();
    const uint64_t allocationsBefore = Tools::AllocationCount();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        renderer.Draw();
        glFinish();
        drawing += Clock::now() - start;
    }
    // The driver's own blocks count too (Mesa allocates as it builds each frame's commands).
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Tools::AllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    // The work of the driver's rasteriser threads too, which the wall time hides while they
    // share it out.
    state.counters["process_cpu_ms"] =
        benchmark::Counter(ProcessMilliseconds() - processBefore, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = static_cast<double>(renderer.DrawCalls());
    state.counters["ms_per_frame"] = benchmark::Counter(
        std::chrono::duration<double, std::milli>(drawing).count(), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_RenderFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Velmora::Bench
