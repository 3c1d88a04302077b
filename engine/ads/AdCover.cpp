/*
 * Takes one ad through Show, a countdown in PollInput and Close. The watched handler runs from
 * PollInput when the time is up, the closed handler from Close with the flag PollInput set.
 */
#include "engine/ads/AdCover.h"

#include "engine/core/Clock.h"

#include <utility>

namespace Engine {

bool AdCover::Show(AdKind adKind, float seconds, bool pauseGame, WatchedHandler onWatched,
                   ClosedHandler onClosed) {
    if (covering) {
        return false;
    }
    covering = true;
    kind = adKind;
    secondsLeft = seconds;
    watched = false;
    watchedHandler = std::move(onWatched);
    closedHandler = std::move(onClosed);
    paused = pauseGame;
    if (paused) {
        timeScaleBefore = clock.TimeScale();
        clock.SetTimeScale(0.0f);
    }
    return true;
}

void AdCover::PollInput() {
    if (!covering || watched) {
        return;
    }
    secondsLeft -= clock.UnscaledDeltaTime();
    if (secondsLeft > 0.0f) {
        return;
    }
    secondsLeft = 0.0f;
    watched = true;
    if (watchedHandler) {
        watchedHandler();
    }
}

void AdCover::Close() {
    if (!covering) {
        return;
    }
    // Cleared, and the time scale restored, before the closed handler runs: a Show from inside it
    // would otherwise be refused, or save 0 as the scale to return to.
    covering = false;
    if (paused) {
        clock.SetTimeScale(timeScaleBefore);
        paused = false;
    }
    watchedHandler = nullptr;
    // Taken out first: the handler may show the next ad.
    ClosedHandler onClosed = std::exchange(closedHandler, nullptr);
    if (onClosed) {
        onClosed(watched);
    }
}

} // namespace Engine
