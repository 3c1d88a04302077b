#pragma once

#include "engine/ui/UiFullNote.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"
#include "game/screens/ViewElements.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Velmora {

// Handles on the elements of a screen's UI tree: the tree (for a text field, the screen,
// which holds the keyboard focus) and an element's id. A screen's tree is copied with it and
// ids stay valid in the copy, so a screen keeps handles, never references into the tree. A
// handle not taken from a layout is detached: it reads the element defaults and writes
// nothing, so a screen without a canvas still runs its timers and its game calls, with
// nothing on screen.

// An element as an animated rectangle. The tree is flat, so the depth of a scale has nothing
// to act on and is dropped.
class UiTreeRect final : public AnimatedRect {
public:
    UiTreeRect() = default;
    UiTreeRect(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    Engine::Vector2 AnchoredPosition() const override {
        return tree ? (*tree)[id].rect.anchoredPosition : Engine::UiRect{}.anchoredPosition;
    }
    void SetAnchoredPosition(const Engine::Vector2& position) override {
        if (tree) {
            (*tree)[id].rect.anchoredPosition = position;
        }
    }
    Engine::Vector2 LocalScale() const { return tree ? (*tree)[id].rect.scale : Engine::UiRect{}.scale; }
    void SetLocalScale(const Engine::Vector3& scale) override {
        if (tree) {
            (*tree)[id].rect.scale = {scale.x, scale.y};
        }
    }
    // Shown or hidden with everything in it (a hidden element is neither drawn nor pressed).
    bool Visible() const { return tree ? (*tree)[id].visible : Engine::UiNode{}.visible; }
    void SetVisible(bool visible) {
        if (tree) {
            (*tree)[id].visible = visible;
        }
    }

private:
    Engine::UiTree* tree = nullptr;
    Engine::UiId id = Engine::NoUiNode;
};

// An element as a group: its opacity multiplies down to everything in it.
class UiTreeGroup final : public AnimatedGroup {
public:
    UiTreeGroup() = default;
    UiTreeGroup(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    float Alpha() const { return tree ? (*tree)[id].opacity : Engine::UiNode{}.opacity; }
    void SetAlpha(float alpha) override {
        if (tree) {
            (*tree)[id].opacity = alpha;
        }
    }

private:
    Engine::UiTree* tree = nullptr;
    Engine::UiId id = Engine::NoUiNode;
};

// An element's label (the element must have one).
class UiTreeText {
public:
    UiTreeText() = default;
    UiTreeText(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    std::string_view Text() const {
        return tree ? std::string_view((*tree)[id].label->text) : std::string_view();
    }
    void SetText(std::string text) {
        if (tree) {
            (*tree)[id].label->text = std::move(text);
        }
    }

private:
    Engine::UiTree* tree = nullptr;
    Engine::UiId id = Engine::NoUiNode;
};

// A single-line text field of a screen: its text (the element's label) and the keyboard focus.
class UiTreeTextField {
public:
    UiTreeTextField() = default;
    UiTreeTextField(Engine::UiScreen& ui, Engine::UiId element) : screen(&ui), id(element) {}

    std::string_view Text() const {
        return screen ? std::string_view(screen->Tree()[id].label->text) : std::string_view();
    }
    // The caret goes to the end of the new text; the field's full note follows the new text.
    void SetText(std::string text) {
        if (screen) {
            Engine::UiNode& node = screen->Tree()[id];
            std::get<Engine::UiTextField>(node.behaviour).caret = text.size();
            node.label->text = std::move(text);
            Engine::ShowFullNote(screen->Tree(), id);
        }
    }
    // The most characters it takes.
    std::size_t MaxCharacters() const {
        return screen ? std::get<Engine::UiTextField>(screen->Tree()[id].behaviour).maxCharacters : 0;
    }
    // The player types into it next, as after a press on it.
    void Focus() {
        if (screen) {
            screen->Focus(id);
        }
    }

private:
    Engine::UiScreen* screen = nullptr;
    Engine::UiId id = Engine::NoUiNode;
};

// A button: the action (Back, Confirm) that clicks it too while it is on show.
class UiTreeButton {
public:
    UiTreeButton() = default;
    UiTreeButton(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    void SetAction(std::optional<Engine::UiAction> action) {
        if (tree) {
            std::get<Engine::UiButton>((*tree)[id].behaviour).action = action;
        }
    }

private:
    Engine::UiTree* tree = nullptr;
    Engine::UiId id = Engine::NoUiNode;
};

// An element's image (the element must have one): its fill amount, 0..1 from the left.
class UiTreeImage {
public:
    UiTreeImage() = default;
    UiTreeImage(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    float FillAmount() const { return tree ? (*tree)[id].image->fill : Engine::UiImage{}.fill; }
    void SetFillAmount(float fill) {
        if (tree) {
            (*tree)[id].image->fill = fill;
        }
    }

private:
    Engine::UiTree* tree = nullptr;
    Engine::UiId id = Engine::NoUiNode;
};

} // namespace Velmora
