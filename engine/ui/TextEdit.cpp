/*
 * Edits a UTF-8 string and its caret together, stepping by whole characters so that the caret
 * stays on a character's start. Each edit changes the text first and then moves the caret by the
 * same number of bytes.
 */
#include "engine/ui/TextEdit.h"

#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

bool IsControl(char32_t codepoint) {
    // Covers both control ranges, below 0x20 and 0x7F to 0x9F; 0xA0, the no-break space, is kept.
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
}

} // namespace

void InsertAtCaret(std::string& text, size_t& caret, std::string_view typed, size_t maxCharacters) {
    size_t count = CountUtf8(text);
    // The limit counts characters, not bytes, and includes those already there: with 9 present and
    // a limit of 10, typing "abc" adds only "a". Dropped controls use none of it.
    for (size_t offset = 0; offset < typed.size() && count < maxCharacters;) {
        const Utf8Char character = DecodeUtf8(typed, offset);
        offset += character.length;
        if (IsControl(character.codepoint)) {
            continue;
        }
        // A U+FFFD that was really typed takes three bytes, so a length of 1 marks a broken byte.
        // Its replacement is written out in full to keep the text valid.
        if (character.codepoint == ReplacementCharacter && character.length == 1) {
            static constexpr std::string_view replacement = "\xEF\xBF\xBD";
            text.insert(caret, replacement);
            caret += replacement.size();
        } else {
            text.insert(caret, typed.substr(offset - character.length, character.length));
            caret += character.length;
        }
        ++count;
    }
}

void EraseBeforeCaret(std::string& text, size_t& caret) {
    if (caret == 0) {
        return;
    }
    const size_t start = PreviousUtf8Start(text, caret);
    text.erase(start, caret - start);
    caret = start;
}

void CaretLeft(std::string_view text, size_t& caret) {
    caret = PreviousUtf8Start(text, caret);
}

void CaretRight(std::string_view text, size_t& caret) {
    caret += DecodeUtf8(text, caret).length;
}

} // namespace Engine
