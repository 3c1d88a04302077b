#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

// When each frame should begin, for a host that paces its frames by sleeping. The start times
// lie on one grid from the moment the rate was set, origin + k / rate, so a frame that wakes
// late does not push every later frame back: the error of one wake-up is never added to the
// next, and a minute at 60 frames a second holds 3600 frames. A frame that ends after the next
// point of the grid has passed waits for the first point still ahead, so frames are never
// drawn back to back to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Paces to framesPerSecond from now on; 0 or less leaves the frames unpaced.
    void SetRate(int framesPerSecond, Clock::time_point now);
    // Starts the grid again at now, as after a pause: the time away is not caught up.
    void Restart(Clock::time_point now);
    // The start of the next frame, for a frame that ended at now; nothing when unpaced.
    std::optional<Clock::time_point> NextFrameStart(Clock::time_point now);

    int Rate() const { return rate; }

private:
    Clock::time_point GridPoint(int64_t index) const;

    int rate = 0;
    Clock::time_point origin{};
    int64_t index = 0; // of the grid point the current frame began at
};

} // namespace Engine
