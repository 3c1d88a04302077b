/*
 * Queues typing and pointer presses in the order they happened and replays them into a TextEditor
 * when the UI reads. Text is gathered in one string, typed, and strokes refer to it by offsets.
 * Follow turns gathering on and off; while it is off, Handle, Replace and NotePress drop what they
 * get. ReadTyping plays back either everything queued or just the part before the first noted
 * press.
 */
#include "engine/platform/sdl/SdlTextInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace Engine {

namespace {

std::optional<EditKey> EditKeyOf(const SDL_Keysym& key) {
    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.sym) {
    case SDLK_BACKSPACE:
        return EditKey::Backspace;
    case SDLK_LEFT:
        return EditKey::Left;
    case SDLK_RIGHT:
        return EditKey::Right;
    case SDLK_HOME:
        return EditKey::Home;
    case SDLK_END:
        return EditKey::End;
    case SDLK_v:
        // A plain v is no editing key: its letter arrives as SDL_TEXTINPUT.
        return control ? std::optional(EditKey::Paste) : std::nullopt;
    case SDLK_INSERT:
        return shift ? std::optional(EditKey::Paste) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlTextInput::SdlTextInput() {
    // SDL gathers text from the start unless told not to.
    SDL_StopTextInput();
}

void SdlTextInput::Handle(const SDL_Event& event) {
    if (!active) {
        return;
    }
    if (event.type == SDL_TEXTINPUT) {
        const size_t begin = typed.size();
        typed += event.text.text;
        // Offsets stay right when typed grows and moves its storage. The EditKey is a filler that
        // ReadTyping does not look at for this kind.
        strokes.push_back({Stroke::Kind::Text, EditKey::Backspace, begin, typed.size()});
    } else if (event.type == SDL_KEYDOWN) {
        // Held keys repeat, as they do in any text field.
        if (const std::optional<EditKey> key = EditKeyOf(event.key.keysym)) {
            PushKey(*key);
        }
    }
}

void SdlTextInput::Replace(std::string_view utf8) {
    if (active) {
        const size_t begin = typed.size();
        typed += utf8;
        strokes.push_back({Stroke::Kind::Replacement, EditKey::Backspace, begin, typed.size()});
    }
}

// Without text input nothing typed is kept, so a press has nothing to come after.
void SdlTextInput::NotePress() {
    if (active) {
        strokes.push_back({Stroke::Kind::Press, EditKey::Backspace, 0, 0});
    }
}

void SdlTextInput::Follow(bool wanted) {
    // Repeated calls with the same wish do not reach SDL.
    if (wanted == active) {
        return;
    }
    active = wanted;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlTextInput::ReadTyping(TextEditor& editor, TypingSpan span) {
    const auto press = std::find_if(strokes.begin(), strokes.end(),
                                    [](const Stroke& stroke) { return stroke.kind == Stroke::Kind::Press; });
    // Without a press nothing counts as before it, so the strokes stay queued for a later read.
    if (span == TypingSpan::BeforePress && press == strokes.end()) {
        return;
    }
    const auto end = span == TypingSpan::BeforePress ? press : strokes.end();
    const std::string_view text = typed;
    for (auto stroke = strokes.begin(); stroke != end; ++stroke) {
        if (stroke->kind == Stroke::Kind::Key) {
            editor.Press(stroke->key);
        } else if (stroke->kind == Stroke::Kind::Text) {
            editor.Type(text.substr(stroke->begin, stroke->end - stroke->begin));
        } else if (stroke->kind == Stroke::Kind::Replacement) {
            editor.Replace(text.substr(stroke->begin, stroke->end - stroke->begin));
        }
    }
    // Typing a, pressing, then typing b leaves the strokes Text 0-1, Press, Text 1-2. A
    // BeforePress read types a and drops the first two; the last still points at 1-2, so typed
    // must keep its a until a full read clears both.
    if (span == TypingSpan::BeforePress) {
        // The rest keeps its places in typed until the next read.
        strokes.erase(strokes.begin(), press + 1);
    } else {
        typed.clear();
        strokes.clear();
    }
}

} // namespace Engine
