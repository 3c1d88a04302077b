#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The frame clock. Game time is scaled by timeScale; real time is not. A headless host
// advances it by a fixed delta per frame, a windowed host by the measured frame time.
class Clock {
public:
    // Seconds of game time of the current frame.
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Game seconds since the start, at the beginning of the current frame.
    double Time() const { return time; }
    // Real seconds since the start, at the beginning of the current frame.
    double UnscaledTime() const { return unscaledTime; }
    // Frames begun since the start; the first frame is 1.
    int64_t FrameCount() const { return frameCount; }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    // Frames per second the host paces to; -1 means as fast as possible.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int rate) { targetFrameRate = rate; }

    // The fixed physics step, 50 Hz unless changed.
    float FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime = step; }
    double FixedTime() const { return fixedTime; }

    // The system's millisecond tick count, used to seed one-off generators. A host that
    // wants reproducible runs replaces the source.
    int64_t TickCountMs() const;
    void SetTickCountSource(std::function<int64_t()> source) { tickSource = std::move(source); }

    // Host side: start a frame that lasted realSeconds.
    void BeginFrame(float realSeconds);
    // Host side: one fixed step has been taken.
    void AdvanceFixed() { fixedTime += fixedDeltaTime; }

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    std::function<int64_t()> tickSource;
};

} // namespace Engine
