#pragma once

#include "engine/ui/TextInput.h"
#include "engine/ui/UiHandlers.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace Engine {

// One screen's elements, its handlers and what the pointer and the keyboard are doing to it.
// Each frame: LayOut for the window, then the pointer (Press, Drag, Release, Wheel) and the
// typing, then Animate and DeliverClicks where calling game code is safe (the canvas's Update).
class UiScreen {
public:
    // The pressed look: a pressed button shrinks to this scale and grows back when let go,
    // taking this long either way.
    static constexpr float PressedScale = 0.92f;
    static constexpr float PressLookSeconds = 0.06f;
    // A press on a button in a scroll area that moves this far (reference pixels of the area)
    // becomes a drag of the area and clicks nothing.
    static constexpr float DragThreshold = 24.0f;
    // A focused field's caret shows for this long, then hides for as long, on real time; it
    // shows again at once when the field is focused or typed in.
    static constexpr float CaretBlinkSeconds = 0.5f;

    UiScreen();

    UiTree& Tree() { return tree; }
    const UiTree& Tree() const { return tree; }
    UiHandlers& Handlers() { return handlers; }
    // Binds the buttons to the handlers registered so far (UiBindError for an unknown name).
    void Bind() { BindHandlers(tree, handlers); }

    // Places the elements for a window (keptClear: see Engine::LayOut); a focused field found
    // hidden loses the focus.
    void LayOut(const Vector2& window, float keptClear = 0.0f);
    const std::vector<NodeLayout>& Layout() const { return layout; }

    // A press at a screen point; true when it lands on an interactive element, which then has
    // the pointer until it is released. Any press moves the keyboard focus: to the text field
    // it lands on, else away.
    bool Press(const Vector2& at);
    // The pointer moved while this screen has it.
    void Drag(const Vector2& at);
    // The pointer was released while this screen has it: a click when it is still on the
    // button it pressed.
    void Release(const Vector2& at);
    // Wheel notches at a point (positive: towards the top of the rows), which scroll the area
    // under it; true when an interactive element is there (then the wheel is this screen's,
    // whether it scrolled anything or not).
    bool Wheel(const Vector2& at, float notches);
    // Gives the keyboard focus to a text field, the caret at its end, as a press on it does.
    void Focus(UiId field);
    // Drops the keyboard focus (another screen took the press, or the screen went away).
    void Unfocus() { focused = NoUiNode; }
    // Hands the typing (the span of it) to the focused text field; without one it is read and
    // dropped.
    void ReadTyping(TextInputSource& source, const Clipboard* clipboard, TypingSpan span);
    // An action (Back, Confirm) clicks the button on show that answers it, as a press and
    // release on it would. True when the screen takes the action: that, or a panel that
    // blocks the pointer lies over every such button.
    bool Act(UiAction action);

    // Moves the pressed look and the caret's blink on by seconds.
    void Animate(float seconds);
    // Calls the handlers of the buttons clicked since the last call, in the order clicked.
    void DeliverClicks();

    UiId Pressed() const { return pressed; }
    UiId Focused() const { return focused; }
    UiId Dragged() const { return dragged; }
    // Whether the focused field's caret is in the shown half of its blink.
    bool CaretShown() const { return caretSeconds < CaretBlinkSeconds; }

private:
    class FieldEditor;

    void StartDrag(UiId area, float pointerY);
    void ScrollTo(UiId area, float offset);

    UiTree tree;
    UiHandlers handlers;
    std::vector<NodeLayout> layout;
    std::vector<int32_t> clicks; // bound handler indices, kept for DeliverClicks
    UiId pressed = NoUiNode;
    Vector2 pressStart{0.0f, 0.0f};
    UiId focused = NoUiNode;
    float caretSeconds = 0.0f; // into the caret's blink, less than two halves
    UiId dragged = NoUiNode;
    float dragStartY = 0.0f;
    float dragStartOffset = 0.0f;
};

} // namespace Engine
