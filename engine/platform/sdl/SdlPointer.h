#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"

#include <vector>

namespace Engine {

// The mouse and the first finger of a window, as the window hands them over. Positions
// arrive already in drawable pixels from the bottom-left corner; the frame's poll applies
// them in the order they happened.
class SdlPointer final : public InputBackend {
public:
    explicit SdlPointer(const Vector2& screen = Input::DefaultScreenSize) : InputBackend(screen) {}

    void Push(const PointerEvent& event) { queued.push_back(event); }

private:
    void ReadEvents(PointerState& pointer) override;

    std::vector<PointerEvent> queued;
};

} // namespace Engine
