#include "engine/platform/FramePacer.h"

namespace Engine {

void FramePacer::SetRate(int framesPerSecond, Clock::time_point now) {
    rate = framesPerSecond > 0 ? framesPerSecond : 0;
    Restart(now);
}

void FramePacer::Restart(Clock::time_point now) {
    origin = now;
    index = 0;
}

std::optional<FramePacer::Clock::time_point> FramePacer::NextFrameStart(Clock::time_point now) {
    if (rate == 0) {
        return std::nullopt;
    }
    ++index;
    if (GridPoint(index) <= now) {
        // Late: the first point of the grid after now.
        const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - origin).count();
        index = elapsed * rate / 1'000'000'000 + 1;
    }
    return GridPoint(index);
}

// Whole nanoseconds from the origin, worked out from the index each time, so that the
// rounding of one period never adds up.
FramePacer::Clock::time_point FramePacer::GridPoint(int64_t gridIndex) const {
    return origin + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::nanoseconds(gridIndex * 1'000'000'000 / rate));
}

} // namespace Engine
