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

protected:
    ~TextEditor() = default;
};

// The typing since the last frame: the window's text-input and key events, or a script in
// tests.
class TextInputSource {
public:
    virtual ~TextInputSource() = default;
    // Hands everything typed since the last call to editor, in order.
    virtual void ReadTyping(TextEditor& editor) = 0;
};

// The system clipboard's text, read when pasting.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Text() const = 0;
};

} // namespace Engine
