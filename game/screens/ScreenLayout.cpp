/*
 * Turns the element names a screen's controller uses into handles on its UI tree, and registers
 * the code its buttons run. Every lookup goes through Find, which throws for a missing name, and
 * the typed ones then check the element's kind, so a faulty layout fails at lookup and not at a
 * later use of the handle. Handlers have to be registered before BindButtons, which throws for a
 * name it cannot match.
 */
#include "game/screens/ScreenLayout.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/services/ServicesManager.h"

#include <string>
#include <variant>

namespace Velmora {

std::optional<ScreenLayout> ScreenLayout::Of(Engine::GameObject& object) {
    auto* canvas = object.GetComponent<Engine::Canvas>();
    if (canvas == nullptr) {
        return std::nullopt;
    }
    return ScreenLayout(canvas->Screen());
}

Engine::UiId ScreenLayout::Find(std::string_view field) const {
    const Engine::UiId id = screen.Tree().Find(field);
    if (id == Engine::NoUiNode) {
        throw ScreenLayoutError("element '" + std::string(field) + "': missing (the screen drives it)");
    }
    return id;
}

UiTreeRect ScreenLayout::Rect(std::string_view field) {
    return {screen.Tree(), Find(field)};
}

UiTreeGroup ScreenLayout::Group(std::string_view field) {
    return {screen.Tree(), Find(field)};
}

UiTreeText ScreenLayout::Text(std::string_view field) {
    const Engine::UiId id = Find(field);
    // UiTreeText dereferences the label without a check of its own, so this is where an element
    // without one has to be turned away.
    if (!screen.Tree()[id].label) {
        throw ScreenLayoutError("element '" + std::string(field) +
                                "': needs a label (the screen writes its text)");
    }
    return {screen.Tree(), id};
}

UiTreeImage ScreenLayout::Image(std::string_view field) {
    const Engine::UiId id = Find(field);
    if (!screen.Tree()[id].image) {
        throw ScreenLayoutError("element '" + std::string(field) +
                                "': needs an image (the screen sets its fill amount)");
    }
    return {screen.Tree(), id};
}

UiTreeTextField ScreenLayout::TextField(std::string_view field) {
    const Engine::UiId id = Find(field);
    // The handle reaches the caret and the length limit through std::get, which would throw
    // std::bad_variant_access on any other behaviour.
    if (!std::holds_alternative<Engine::UiTextField>(screen.Tree()[id].behaviour)) {
        throw ScreenLayoutError("element '" + std::string(field) +
                                "': needs to be a text field (the player types in it)");
    }
    // Takes the screen and not just its tree, because Focus is a call on the screen.
    return {screen, id};
}

UiTreeButton ScreenLayout::Button(std::string_view field) {
    const Engine::UiId id = Find(field);
    if (!std::holds_alternative<Engine::UiButton>(screen.Tree()[id].behaviour)) {
        throw ScreenLayoutError("element '" + std::string(field) +
                                "': needs to be a button (the screen sets the key it answers)");
    }
    return {screen.Tree(), id};
}

Engine::UiId ScreenLayout::Element(std::string_view field) {
    return Find(field);
}

Engine::UiId ScreenLayout::ScrollArea(std::string_view field) {
    const Engine::UiId id = Find(field);
    if (!std::holds_alternative<Engine::UiScrollArea>(screen.Tree()[id].behaviour)) {
        throw ScreenLayoutError("element '" + std::string(field) +
                                "': needs to be a scroll area (the screen lists rows in it)");
    }
    return id;
}

void ScreenLayout::Handler(std::string_view name, std::function<void()> handler) {
    // The closure owns a copy of the name, since the view passed in may be gone by the time a
    // button is pressed.
    screen.Handlers().Add(std::string(name), [name = std::string(name), handler = std::move(handler)] {
        if (Engine::EventLog::Enabled()) {
            Engine::EventLog::Emit("ui_click", {{"handler", name}});
        }
        SoundService& sound = ServicesManager::Sound();
        sound.PlaySound(sound.Button());
        handler();
    });
}

void ScreenLayout::BindButtons() {
    try {
        screen.Bind();
    } catch (const Engine::UiBindError& error) {
        // Rethrown with the same message, so a controller has one exception type to catch for
        // lookups and binding alike.
        throw ScreenLayoutError(error.what());
    }
}

} // namespace Velmora
