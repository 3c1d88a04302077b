/*
 * Folds events into a held state and two edges that last until the next BeginFrame.
 */
#include "engine/input/PointerState.h"

namespace Engine {

void PointerState::BeginFrame() {
    down = false;
    up = false;
}

void PointerState::Take(const PointerEvent& event, bool seen) {
    position = event.position;
    switch (event.action) {
    case PointerAction::Down:
        if (!held) {
            held = true;
            // The or keeps an edge already reported this frame when a later press is unseen.
            down = down || seen;
        }
        break;
    case PointerAction::Up:
        if (held) {
            held = false;
            up = up || seen;
        }
        break;
    case PointerAction::Move:
        break;
    }
}

} // namespace Engine
