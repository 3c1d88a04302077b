/*
 * Replays the queued pointer events into the frame's pointer state, then empties the queue.
 */
#include "engine/platform/sdl/SdlPointer.h"

namespace Engine {

void SdlPointer::ReadEvents(PointerState& pointer) {
    for (const PointerEvent& event : queued) {
        pointer.Apply(event);
    }
    queued.clear();
}

} // namespace Engine
