#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/PointerScript.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace Engine {

class Clock;

// A pointer played from timed events instead of a device, for tests and headless runs.
// Frames are the clock's frame numbers (the first frame is 1), which makes a run exact and
// repeatable whatever the frame time. Each poll applies the events due at the current frame
// in the order they were queued. Events due at an earlier frame that has not been played
// (frame 0, or frames that ran before this source was added to the runtime) happened
// before input was watched: they leave the pointer pressed or released where they put it,
// with no down or up reported, so a finger already down when input starts is held but
// never down. Positions belong to the screen it was made for; on a resized screen they are
// stretched to the same place on it.
class ScriptedPointer final : public InputBackend {
public:
    explicit ScriptedPointer(const Clock& frameClock, const Vector2& screen = Input::DefaultScreenSize);
    // Plays script on its screen.
    ScriptedPointer(const Clock& frameClock, const PointerScript& script);

    // Adds an event after those already queued for its frame. An event for a frame that has
    // already been played counts as unseen at the next poll.
    void Queue(int64_t frame, PointerAction action, const Vector2& position);
    void Queue(const TimedPointerEvent& timed);

    // Events not played yet.
    size_t PendingCount() const { return pending.size(); }

private:
    void ReadEvents(PointerState& pointer) override;

    const Clock& clock;
    Vector2 scriptScreen;
    std::deque<TimedPointerEvent> pending; // in frame order
};

} // namespace Engine
