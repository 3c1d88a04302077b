/*
 * Turns pointer, wheel, typing and action input into changes on one screen's tree. The interactive
 * element under a press decides what follows: a button waits in pressed, a text field takes the
 * focus, a scroll area starts a drag, and a waiting button can still turn into a drag. Hit tests
 * and drags read the layout, so LayOut has to run before them. Clicks are only queued as handler
 * indices; game code runs later, in DeliverClicks. FieldEditor edits the focused label's text in
 * place while a typing source is being read.
 */
#include "engine/ui/UiScreen.h"

#include "engine/ui/TextEdit.h"
#include "engine/ui/UiFullNote.h"
#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Typing into the focused field; with none, typing goes nowhere.
class UiScreen::FieldEditor final : public TextEditor {
public:
    // The pointers taken here reach into the tree's nodes, so an editor must not outlive one read
    // of the typing, nor a node being added. With no focus they stay null and the edits do
    // nothing.
    FieldEditor(UiScreen& screen, const Clipboard* pasteFrom) : clipboard(pasteFrom) {
        if (screen.focused != NoUiNode) {
            UiNode& node = screen.tree[screen.focused];
            field = std::get_if<UiTextField>(&node.behaviour);
            text = &node.label->text;
            // The game may have set the text since the field was last edited.
            field->caret = std::min(field->caret, text->size());
        }
    }

    void Type(std::string_view utf8) override {
        if (field != nullptr) {
            InsertAtCaret(*text, field->caret, utf8, field->maxCharacters);
            heard = true;
        }
    }

    void Replace(std::string_view utf8) override {
        if (field != nullptr) {
            text->clear();
            field->caret = 0;
            InsertAtCaret(*text, field->caret, utf8, field->maxCharacters);
            heard = true;
        }
    }

    void Press(EditKey key) override {
        if (field == nullptr) {
            return;
        }
        // Set even when the key changes nothing, such as Left at the start of the text, so the
        // caret still shows again at once.
        heard = true;
        switch (key) {
        case EditKey::Backspace:
            EraseBeforeCaret(*text, field->caret);
            break;
        case EditKey::Left:
            CaretLeft(*text, field->caret);
            break;
        case EditKey::Right:
            CaretRight(*text, field->caret);
            break;
        case EditKey::Home:
            field->caret = 0;
            break;
        case EditKey::End:
            field->caret = text->size();
            break;
        case EditKey::Paste:
            Paste();
            break;
        }
    }

    // Whether the field was typed in.
    bool Heard() const { return heard; }

private:
    void Paste() {
        if (clipboard == nullptr) {
            return;
        }
        // Kept in a local because firstLine is only a view into it. Without a line break the
        // search gives npos, and substr then takes the whole text.
        const std::string pasted = clipboard->Text();
        // One line: what follows a line break stays on the clipboard.
        const std::string_view firstLine = std::string_view(pasted).substr(0, pasted.find_first_of("\r\n"));
        InsertAtCaret(*text, field->caret, firstLine, field->maxCharacters);
    }

    const Clipboard* clipboard;
    UiTextField* field = nullptr;
    std::string* text = nullptr;
    bool heard = false;
};

UiScreen::UiScreen() {
    // Room for the clicks of the busiest frame (a release, a whole press and release, and a
    // few keys).
    clicks.reserve(8);
}

void UiScreen::LayOut(const Vector2& window, float keptClear) {
    Engine::LayOut(tree, window, layout, keptClear);
    // A field hidden (with its panel, say) takes no more typing.
    if (focused != NoUiNode && !layout[focused].shown) {
        focused = NoUiNode;
    }
}

bool UiScreen::Press(const Vector2& at) {
    const UiId hit = HitInteractive(tree, layout, at);
    focused = NoUiNode;
    pressed = NoUiNode;
    dragged = NoUiNode;
    if (hit == NoUiNode) {
        return false;
    }
    UiNode& node = tree[hit];
    if (std::holds_alternative<UiButton>(node.behaviour)) {
        pressed = hit;
        pressStart = at;
    } else if (std::holds_alternative<UiTextField>(node.behaviour)) {
        Focus(hit);
    } else if (std::holds_alternative<UiScrollArea>(node.behaviour)) {
        StartDrag(hit, at.y);
    }
    // An interactive element of another kind changes no state here but still keeps the press from
    // whatever lies below.
    return true;
}

void UiScreen::Drag(const Vector2& at) {
    if (pressed != NoUiNode) {
        const UiId area = EnclosingScrollArea(tree, pressed);
        if (area != NoUiNode &&
            std::abs(at.y - pressStart.y) > DragThreshold * layout[area].placement.scale.y) {
            pressed = NoUiNode;
            // Starts from where the press began, so the distance already moved scrolls too. At
            // scale 2 the threshold is 48 pixels: a press at y 100 now at 150 becomes a drag, and
            // the code below scrolls by 25 units.
            StartDrag(area, pressStart.y);
        }
    }
    if (dragged != NoUiNode) {
        const float unitsMoved = (at.y - dragStartY) / layout[dragged].placement.scale.y;
        ScrollTo(dragged, dragStartOffset + unitsMoved);
    }
}

void UiScreen::Release(const Vector2& at) {
    // The last move counts first: a release far enough away turns the press into a drag, which
    // clears pressed and so clicks nothing.
    Drag(at);
    if (pressed != NoUiNode && HitInteractive(tree, layout, at) == pressed) {
        clicks.push_back(std::get<UiButton>(tree[pressed].behaviour).boundHandler);
    }
    pressed = NoUiNode;
    dragged = NoUiNode;
}

bool UiScreen::Wheel(const Vector2& at, float notches) {
    const UiId hit = HitInteractive(tree, layout, at);
    if (hit == NoUiNode) {
        return false;
    }
    const UiId area =
        std::holds_alternative<UiScrollArea>(tree[hit].behaviour) ? hit : EnclosingScrollArea(tree, hit);
    if (area != NoUiNode) {
        const auto& scroll = std::get<UiScrollArea>(tree[area].behaviour);
        // Positive notches lower the offset, towards 0 at the top.
        ScrollTo(area, scroll.offset - notches * scroll.wheelStep);
    }
    return true;
}

void UiScreen::Focus(UiId field) {
    focused = field;
    // The caret is a byte offset, so the end is the label's size in bytes.
    std::get<UiTextField>(tree[field].behaviour).caret = tree[field].label->text.size();
    caretSeconds = 0.0f;
}

void UiScreen::ReadTyping(TextInputSource& source, const Clipboard* clipboard, TypingSpan span) {
    FieldEditor editor(*this, clipboard);
    source.ReadTyping(editor, span);
    // Only an editor with a field hears anything, so focused is a real id here.
    if (editor.Heard()) {
        caretSeconds = 0.0f;
        ShowFullNote(tree, focused);
    }
}

bool UiScreen::Act(UiAction action) {
    const UiId target = ActionTarget(tree, layout, action);
    if (target == NoUiNode) {
        return false;
    }
    // When the target is no button, the action is taken but clicks nothing.
    if (const auto* button = std::get_if<UiButton>(&tree[target].behaviour)) {
        clicks.push_back(button->boundHandler);
    }
    return true;
}

void UiScreen::Animate(float seconds) {
    // Wraps after both halves of the blink, one second: 0.9 plus 0.3 gives 0.2, in the shown half.
    caretSeconds = std::fmod(caretSeconds + seconds, 2.0f * CaretBlinkSeconds);
    const float step = seconds * (1.0f - PressedScale) / PressLookSeconds;
    for (UiId id = 0; id < tree.Size(); ++id) {
        if (auto* button = std::get_if<UiButton>(&tree[id].behaviour)) {
            const float target = id == pressed ? PressedScale : 1.0f;
            // The step is cut off at the target, so a long frame cannot overshoot.
            button->look = button->look > target ? std::max(button->look - step, target)
                                                 : std::min(button->look + step, target);
        }
    }
}

void UiScreen::DeliverClicks() {
    // A handler may press nothing, so the list does not grow under this loop.
    for (const int32_t handler : clicks) {
        // A negative index stands for no handler, and such a click is dropped.
        if (handler >= 0) {
            handlers.Call(handler);
        }
    }
    clicks.clear();
}

void UiScreen::StartDrag(UiId area, float pointerY) {
    dragged = area;
    dragStartY = pointerY;
    // Drag adds the whole distance to this offset each time, so moving past an end and back loses
    // nothing to the clamping.
    dragStartOffset = std::get<UiScrollArea>(tree[area].behaviour).offset;
}

void UiScreen::ScrollTo(UiId area, float offset) {
    std::get<UiScrollArea>(tree[area].behaviour).offset =
        std::clamp(offset, 0.0f, MaxScrollOffset(layout[area]));
}

} // namespace Engine
