#pragma once

#include "engine/ui/TextInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace Engine {

// The window's typing as the UI reads it: SDL's text-input events (after the keyboard layout
// and any input method) and the editing keys (Backspace, Left, Right, Home, End; Ctrl+V and
// Shift+Insert paste), kept in order until the next read, with the pointer's presses noted
// among them. SDL only gathers text while a text field has the focus (Follow), so typing
// elsewhere pops up no input method. Needs SDL's video system (a window) for its whole life.
class SdlTextInput final : public TextInputSource {
public:
    // Starts with SDL's text input off.
    SdlTextInput();

    // A key or text event from the window; others are let be.
    void Handle(const SDL_Event& event);
    // The window's pointer was pressed, after the events handled so far.
    void NotePress();
    // A text box of the platform's own, which keeps the text itself (the page's, for a phone's
    // keyboard), now holds utf8: the field's whole text becomes it. Kept only while gathering.
    void Replace(std::string_view utf8);
    // Has SDL gather typed text while wanted, and not otherwise.
    void Follow(bool wanted);

    void ReadTyping(TextEditor& editor, TypingSpan span) override;

private:
    // A key, the typed text (or the text box's whole text) from begin to end of typed, or a
    // press of the pointer.
    struct Stroke {
        enum class Kind : uint8_t { Key, Text, Replacement, Press };
        Kind kind = Kind::Key;
        EditKey key = EditKey::Backspace;
        size_t begin = 0;
        size_t end = 0;
    };

    void PushKey(EditKey key) { strokes.push_back({Stroke::Kind::Key, key, 0, 0}); }

    std::string typed;
    std::vector<Stroke> strokes;
    bool active = false;
};

} // namespace Engine
