#pragma once

#include "engine/platform/FramePacer.h"

#include <functional>
#include <optional>

namespace Engine {

// The timing shared by the hosts that run frames with a window (the desktop's loop and the
// browser's animation callback): each frame's measured time (at most
// Runtime::LongestFrameSeconds), the game's target frame rate followed through a FramePacer
// unless the display paces it, and the restart after time away, which is never caught up.
class FrameTiming {
public:
    using Clock = FramePacer::Clock;

    explicit FrameTiming(Clock::time_point now) : frameStart(now) {}

    // The time the current frame is stepped by: 1/60 s for the first frame, none for the
    // first one after time away.
    float FrameSeconds() const { return frameSeconds; }
    // Follows the game's target frame rate (0: none); when it changed, syncToDisplay(rate)
    // says whether the display's refresh paces the frames from now on, else the pacer does.
    void FollowRate(int targetRate, const std::function<bool(int)>& syncToDisplay);
    // When the next frame should begin, for a frame that ended at now; nothing: at once (or at
    // the display's refresh).
    std::optional<Clock::time_point> NextFrameStart(Clock::time_point now) {
        return pacer.NextFrameStart(now);
    }
    // A new frame begins at now: its time is the time since the last one began.
    void BeginFrame(Clock::time_point now);
    // After time away (the window in the background): the frame beginning at now takes no
    // time, and the pacer's grid starts again from it.
    void Resume(Clock::time_point now);

    // For a host called back at the display's refresh (the browser's animation frames), with
    // the start NextFrameStart gave: whether a frame begins at a call at now. A call that comes
    // more than a third of a paced frame early is passed over; one nearer its start is not, so
    // the jitter of the refresh never drops a frame that is due.
    bool CallIsDue(std::optional<Clock::time_point> next, Clock::time_point now) const;

    int PacedRate() const { return pacer.Rate(); }

private:
    FramePacer pacer;
    Clock::time_point frameStart;
    float frameSeconds = 1.0f / 60.0f;
    int targetRate = 0;
};

} // namespace Engine
