/*
 * Test doubles for the two inputs of text editing: a queue of strokes replayed into an editor in
 * the order queued, text through Type and keys through Press, and a clipboard whose text is set
 * once at construction.
 */
#pragma once

#include "engine/ui/TextInput.h"

#include <string>
#include <variant>
#include <vector>

namespace Engine::Testing {

// Typing queued by a test, handed over at the next read.
class ScriptedTyping final : public TextInputSource {
public:
    using Stroke = std::variant<std::string, EditKey>;

    void Queue(std::vector<Stroke> typed) { strokes.insert(strokes.end(), typed.begin(), typed.end()); }

    void ReadTyping(TextEditor& editor) override {
        for (const Stroke& stroke : strokes) {
            if (const auto* text = std::get_if<std::string>(&stroke)) {
                editor.Type(*text);
            } else {
                editor.Press(std::get<EditKey>(stroke));
            }
        }
        // Strokes are delivered once, so a further read without a new Queue types nothing.
        strokes.clear();
    }

private:
    std::vector<Stroke> strokes;
};

class FixedClipboard final : public Clipboard {
public:
    explicit FixedClipboard(std::string held) : text(std::move(held)) {}
    std::string Text() const override { return text; }

private:
    std::string text;
};

} // namespace Engine::Testing
