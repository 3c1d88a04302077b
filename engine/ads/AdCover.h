#pragma once

#include "engine/ads/AdKind.h"
#include "engine/core/FrameSystem.h"

#include <functional>

namespace Engine {

class Clock;

// The one full-screen ad that covers the game in the desktop's simulated networks: it runs
// for its length in real time, counts as watched to the end once that has passed, and stays
// until it is closed (its close button, or a test). While it covers with the pause on, game
// time stands still, as a phone pauses an app an ad covers, so nothing behind it times out.
// Main thread only.
class AdCover final : public FrameSystem {
public:
    using WatchedHandler = std::function<void()>;
    using ClosedHandler = std::function<void(bool watchedToEnd)>;

    explicit AdCover(Clock& frameClock) : clock(frameClock) {}
    AdCover(const AdCover&) = delete;
    AdCover& operator=(const AdCover&) = delete;

    // Covers the game with an ad of `seconds`; false, and nothing happens, while another covers.
    [[nodiscard]] bool Show(AdKind kind, float seconds, bool pauseGame, WatchedHandler onWatched,
                            ClosedHandler onClosed);
    // The close button: the ad ends, watched to the end or not.
    void Close();

    bool Covering() const { return covering; }
    AdKind Kind() const { return kind; }
    float SecondsLeft() const { return secondsLeft; }
    bool WatchedToEnd() const { return watched; }

    // Counts the ad down by the frame's real time.
    void PollInput() override;

private:
    Clock& clock;
    bool covering = false;
    AdKind kind = AdKind::Interstitial;
    float secondsLeft = 0.0f;
    bool watched = false;
    bool paused = false;
    float timeScaleBefore = 1.0f;
    WatchedHandler watchedHandler;
    ClosedHandler closedHandler;
};

} // namespace Engine
