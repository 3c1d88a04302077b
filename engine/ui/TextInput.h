#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

enum class EditKey : uint8_t { Backspace, Left, Right, Home, End, Paste };

// What the focused text field hears of the typing.
class TextEditor {
public:
    // Text as typed (UTF-8): SDL's text-input events, after the keyboard layout and any
    // input method have had their say.
    virtual void Type(std::string_view utf8) = 0;
    virtual void Press(EditKey key) = 0;
    // The whole text becomes utf8, caret at its end, under the same rules as typing: for a
    // platform text box that keeps the text itself (a phone's keyboard, auto-correct, pasting).
    virtual void Replace(std::string_view utf8) = 0;

protected:
    ~TextEditor() = default;
};

// How much of the typing a read hands over.
enum class TypingSpan : uint8_t {
    // What was typed before the pointer's first press among it, which then is passed over; nothing
    // when no press was noted. That typing belongs to the field focused before the press.
    BeforePress,
    // Everything, passing over the presses.
    All,
};

// The typing since the last frame: the window's text-input and key events, or a script in
// tests. A source may note where the pointer was pressed among the strokes, so that a frame
// that holds typing, a press that moves the focus and more typing hands each part to its
// own field.
class TextInputSource {
public:
    virtual ~TextInputSource() = default;
    // Hands the span of what was typed since the last read to editor, in order.
    virtual void ReadTyping(TextEditor& editor, TypingSpan span) = 0;
};

// The system clipboard's text, read when pasting.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Text() const = 0;
};

} // namespace Engine
