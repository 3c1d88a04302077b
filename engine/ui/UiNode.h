#pragma once

#include "engine/input/UiAction.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// A press and release on it calls the screen's handler of that name.
struct UiButton {
    std::string handler;
    int32_t boundHandler = -1; // index in the screen's handlers once bound
    float look = 1.0f;         // the pressed look's current scale
    // The action (Back, Confirm) that clicks it too while it is on show.
    std::optional<UiAction> action{};
};

// A single line of text typed in; the text is the element's label. A press on it focuses it.
struct UiTextField {
    size_t maxCharacters = 24;
    size_t caret = 0; // a byte offset on a character's start
    // The element of the same screen, by name, that is shown while the field holds
    // maxCharacters and hidden otherwise; empty for none.
    std::string fullNote{};
};

// A vertical list: its children are rows stacked from its top (each row's size.y is its
// height), moved by dragging and by the wheel within the rows' height, and cut to its rectangle.
struct UiScrollArea {
    float offset = 0.0f;      // how far the rows are moved up, in its own units
    float spacing = 0.0f;     // between rows
    float wheelStep = 120.0f; // one wheel notch
};

using UiBehaviour = std::variant<std::monostate, UiButton, UiTextField, UiScrollArea>;

// One element of a screen: a rectangle that may draw an image and a label (in that order,
// under its children) and may take the pointer.
struct UiNode {
    std::string name;
    UiRect rect;
    float opacity = 1.0f; // multiplies down to everything in it
    bool visible = true;  // hidden: neither drawn nor pressed, with everything in it
    // Cuts everything in it to its rectangle (a scroll area always does), e.g. a tray that
    // buttons slide out of.
    bool clip = false;
    std::optional<UiImage> image;
    std::optional<UiLabel> label;
    UiBehaviour behaviour;
    // Takes presses without doing anything with them: a modal panel keeps them from the game
    // and from what lies under it.
    bool blocksPointer = false;

    bool Interactive() const { return blocksPointer || !std::holds_alternative<std::monostate>(behaviour); }
};

} // namespace Engine
