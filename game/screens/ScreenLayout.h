#pragma once

#include "engine/ui/UiScreen.h"
#include "game/screens/UiTreeElements.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Velmora {

// A screen's layout lacks an element its controller drives, has one of the wrong kind, or
// names a handler the controller does not have. The message names the element or handler.
class ScreenLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a screen's controller finds in its layout: elements by the names of its fields
// (an element named "topPanelTrans" is the field topPanelTrans), and its handlers by name for
// the buttons. Each lookup throws ScreenLayoutError when the element is missing or lacks
// what the handle needs.
class ScreenLayout {
public:
    explicit ScreenLayout(Engine::UiScreen& ui) : screen(ui) {}
    // The layout of the canvas on object; none when the object carries no canvas.
    static std::optional<ScreenLayout> Of(Engine::GameObject& object);

    UiTreeRect Rect(std::string_view field);
    UiTreeGroup Group(std::string_view field);
    UiTreeText Text(std::string_view field);           // the element has a label
    UiTreeImage Image(std::string_view field);         // the element has an image
    UiTreeTextField TextField(std::string_view field); // the element is a text field
    UiTreeButton Button(std::string_view field);       // the element is a button
    // Ids in the screen's tree, for a screen that copies elements and adds them under one.
    Engine::UiId Element(std::string_view field);
    Engine::UiId ScrollArea(std::string_view field); // the element is a scroll area
    Engine::UiTree& Tree() { return screen.Tree(); }

    // Registers a button handler the layout's buttons may name. Every button plays the click
    // first (and the event log hears a ui_click with the handler's name), then the handler runs.
    void Handler(std::string_view name, std::function<void()> handler);
    // Binds every button to its handler: throws ScreenLayoutError for a name not registered.
    void BindButtons();

private:
    Engine::UiId Find(std::string_view field) const;

    Engine::UiScreen& screen;
};

} // namespace Velmora
