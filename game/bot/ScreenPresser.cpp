/*
 * Turns handler names into pointer presses, one frame at a time. Each Step searches the current UI
 * system's canvases afresh, waits until the match has been on show for the settling time, then
 * puts the pointer down at its centre. The next Step lifts it, so a caller has to keep stepping
 * after a press.
 */
#include "game/bot/ScreenPresser.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <optional>
#include <variant>

namespace Velmora {
namespace {

struct FoundButton {
    Engine::Rect2 rect;
    std::string_view handler;
};

// The first visible button on show that calls one of handlers, in the order handlers name them.
std::optional<FoundButton> FindButton(std::span<const std::string_view> handlers) {
    const Engine::UiSystem& ui = Engine::UiSystem::Current();
    for (const std::string_view handler : handlers) {
        for (const Engine::Canvas* canvas : ui.Canvases()) {
            const Engine::UiScreen& screen = canvas->Screen();
            const Engine::UiTree& tree = screen.Tree();
            const auto& layout = screen.Layout();
            for (Engine::UiId id = 0; id < tree.Size() && id < layout.size(); ++id) {
                const auto* button = std::get_if<Engine::UiButton>(&tree[id].behaviour);
                const Engine::NodeLayout& placed = layout[id];
                if (button != nullptr && button->handler == handler && placed.shown &&
                    placed.opacity > 0.0f) {
                    // Clipped to what shows, so that the centre Step aims at is on the visible
                    // part; an empty rectangle counts there as no button.
                    return FoundButton{placed.placement.ScreenRect().Intersect(placed.clip), handler};
                }
            }
        }
    }
    return std::nullopt;
}

Engine::Vector2 Centre(const Engine::Rect2& rect) {
    return (rect.min + rect.max) * 0.5f;
}

} // namespace

bool ScreenPresser::Step(std::span<const std::string_view> handlers, float deltaTime,
                         Engine::PointerState& pointer) {
    // The release comes before the lookup: the press may have taken the button off the screen, and
    // the finger must go up all the same.
    if (pressing) {
        pointer.Apply({Engine::PointerAction::Up, pointer.Position()});
        pressing = false;
        return true;
    }
    const std::optional<FoundButton> found = FindButton(handlers);
    if (!found || found->rect.Width() <= 0.0f || found->rect.Height() <= 0.0f) {
        shownFor = 0.0f;
        pressed = false;
        return false;
    }
    // Another button (one shown over the one pressed) is a new appearance.
    if (found->handler != onShow) {
        onShow = found->handler;
        shownFor = 0.0f;
        pressed = false;
    }
    // The frame that first finds the button counts too: with steps of 0.25 s the press goes out on
    // the fourth.
    shownFor += deltaTime;
    if (pressed || shownFor < SettleSeconds) {
        return true;
    }
    pointer.Apply({Engine::PointerAction::Down, Centre(found->rect)});
    pressing = true;
    pressed = true;
    return true;
}

} // namespace Velmora
