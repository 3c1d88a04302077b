#pragma once

#include "engine/input/PointerState.h"
#include "engine/ui/Rect2.h"

#include <span>
#include <string_view>

namespace Velmora {

// The bot's hand on the screens: presses a button on show, by the name of its handler, at its
// place on the screen, through the same pointer a person uses. A button is pressed once it
// has been on show long enough for the screen's entrance to end (at its centre, which a pulse
// about the centre does not move), and once per appearance: it must leave the screen before
// it is pressed again, or another button must come up in its place.
class ScreenPresser {
public:
    // How long a button is on show before it is pressed: the longest entrance lasts a second.
    static constexpr float SettleSeconds = 1.0f;

    // One frame of the bot: looks for the first of handlers on the screens on show and moves
    // its press on (press, then release in the next frame). False while it has nothing to do.
    bool Step(std::span<const std::string_view> handlers, float deltaTime, Engine::PointerState& pointer);

private:
    float shownFor = 0.0f;
    bool pressing = false;
    bool pressed = false;    // the button on show now was pressed already
    std::string_view onShow; // the handler of that button
};

} // namespace Velmora
