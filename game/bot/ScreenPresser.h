#pragma once

#include "engine/input/PointerState.h"
#include "engine/ui/Rect2.h"

#include <optional>
#include <span>
#include <string_view>

namespace Velmora {

// The bot's hand on the screens: presses a button on show, by the name of its handler, at its
// place on the screen, through the same pointer a person uses. A button is pressed once it
// has stood still for a moment (its entrance animation is over), and once per appearance: it
// must leave the screen before it is pressed again.
class ScreenPresser {
public:
    // How long a button must stand still before it is pressed.
    static constexpr float SettleSeconds = 0.5f;

    // One frame of the bot: looks for the first of handlers on the screens on show and moves
    // its press on (press, then release in the next frame). False while it has nothing to do.
    bool Step(std::span<const std::string_view> handlers, float deltaTime, Engine::PointerState& pointer);

private:
    std::optional<Engine::Rect2> target; // where the button stood last frame
    float stillFor = 0.0f;
    bool pressing = false;
    bool pressed = false; // the button on show now was pressed already
};

} // namespace Velmora
