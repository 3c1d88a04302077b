#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Editing of one line of UTF-8 text at a caret, a byte offset on a character's start.

// Inserts typed at the caret and moves the caret past it, up to maxCharacters characters in
// all. Line breaks, tabs and other control characters are dropped (the line stays one line);
// broken bytes become U+FFFD.
void InsertAtCaret(std::string& text, size_t& caret, std::string_view typed, size_t maxCharacters);
// Removes the character before the caret.
void EraseBeforeCaret(std::string& text, size_t& caret);
void CaretLeft(std::string_view text, size_t& caret);
void CaretRight(std::string_view text, size_t& caret);

} // namespace Engine
