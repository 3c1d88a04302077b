#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// One character of UTF-8 text.
struct Utf8Char {
    char32_t codepoint = 0;
    size_t length = 0; // bytes; 0 at the end of the text
};

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character starting at offset. A broken or overlong sequence, a surrogate or a value past
// U+10FFFF reads as one U+FFFD byte, so every byte is stepped over exactly once.
Utf8Char DecodeUtf8(std::string_view text, size_t offset);
// Where the character before offset starts (0 at the start).
size_t PreviousUtf8Start(std::string_view text, size_t offset);
// Characters in text, as DecodeUtf8 steps through it.
size_t CountUtf8(std::string_view text);

} // namespace Engine
