/*
 * Stands in for the platform's typing and clipboard in tests. Queue collects strokes, and
 * ReadTyping plays them into a TextEditor in order and drops them, either up to the first pointer
 * press or to the end.
 */
#pragma once

#include "engine/ui/TextInput.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Testing {

// Typing queued by a test, handed over at the next read. A PointerPress among the strokes
// stands where the pointer was pressed.
class ScriptedTyping final : public TextInputSource {
public:
    struct PointerPress {};
    // The platform's text box now holds text.
    struct Replacement {
        std::string text;
    };
    using Stroke = std::variant<std::string, EditKey, PointerPress, Replacement>;

    void Queue(std::vector<Stroke> typed) { strokes.insert(strokes.end(), typed.begin(), typed.end()); }

    // With "ab", a press and Left queued, BeforePress types "ab" and removes the press too; a
    // following All then presses Left.
    void ReadTyping(TextEditor& editor, TypingSpan span) override {
        const auto press = std::find_if(strokes.begin(), strokes.end(), [](const Stroke& stroke) {
            return std::holds_alternative<PointerPress>(stroke);
        });
        // Without a press nothing is played, and the strokes wait for a later read.
        if (span == TypingSpan::BeforePress && press == strokes.end()) {
            return;
        }
        const auto end = span == TypingSpan::BeforePress ? press : strokes.end();
        // A PointerPress matches no branch, so a read of All passes over it.
        for (auto stroke = strokes.begin(); stroke != end; ++stroke) {
            if (const auto* text = std::get_if<std::string>(&*stroke)) {
                editor.Type(*text);
            } else if (const auto* key = std::get_if<EditKey>(&*stroke)) {
                editor.Press(*key);
            } else if (const auto* replacement = std::get_if<Replacement>(&*stroke)) {
                editor.Replace(replacement->text);
            }
        }
        strokes.erase(strokes.begin(), span == TypingSpan::BeforePress ? press + 1 : strokes.end());
    }

private:
    std::vector<Stroke> strokes;
};

// A clipboard whose text is set once and stays the same at each read.
class FixedClipboard final : public Clipboard {
public:
    explicit FixedClipboard(std::string held) : text(std::move(held)) {}
    std::string Text() const override { return text; }

private:
    std::string text;
};

} // namespace Engine::Testing
