/*
 * Frame times are measured between successive frame starts, and the same start time anchors the
 * pacer's grid when the target rate changes or the host resumes.
 */
#include "engine/platform/FrameTiming.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>

namespace Engine {

void FrameTiming::FollowRate(int rate, const std::function<bool(int)>& syncToDisplay) {
    if (rate == targetRate) {
        return;
    }
    targetRate = rate;
    // The display is asked only for a positive rate; if it agrees, the pacer gets 0 and gives no
    // start times.
    const bool synced = targetRate > 0 && syncToDisplay(targetRate);
    pacer.SetRate(synced ? 0 : targetRate, frameStart);
}

void FrameTiming::BeginFrame(Clock::time_point now) {
    frameSeconds = std::min(std::chrono::duration<float>(now - frameStart).count(),
                            static_cast<float>(Runtime::LongestFrameSeconds));
    frameStart = now;
}

bool FrameTiming::CallIsDue(std::optional<Clock::time_point> next, Clock::time_point now) const {
    if (!next || pacer.Rate() == 0) {
        return true;
    }
    // At 60 frames a second this is 1/180 s, about 5.6 ms.
    const auto early =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / (3 * pacer.Rate());
    return now + early >= *next;
}

void FrameTiming::Resume(Clock::time_point now) {
    frameStart = now;
    pacer.Restart(now);
    frameSeconds = 0.0f;
}

} // namespace Engine
