/*
 * Steps through UTF-8 text one character at a time, forwards and backwards. The count and the
 * backward step both move by the lengths DecodeUtf8 returns, so all three agree on where
 * characters begin, in broken text too.
 */
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

Utf8Char DecodeUtf8(std::string_view text, size_t offset) {
    if (offset >= text.size()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80u) {
        return {lead, 1};
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length and its low bits the top of the value: E2 82 AC
    // starts at 2, then grows to 0x82 and 0x20AC.
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return {ReplacementCharacter, 1};
    }
    if (offset + length > text.size()) {
        return {ReplacementCharacter, 1};
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            return {ReplacementCharacter, 1};
        }
        value = (value << 6u) | (byte & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 AF gives 0x2F, below the 0x80 that two bytes must reach, so it is refused as overlong.
    if (value < smallest || value > 0x10FFFF || surrogate) {
        return {ReplacementCharacter, 1};
    }
    return {value, length};
}

// offset must not pass the end of text, where a decode has length 0 and the loop would stand
// still.
size_t PreviousUtf8Start(std::string_view text, size_t offset) {
    // Step forward from a little before: only a decode from a character's start tells how long
    // a broken sequence is, and no character is longer than four bytes.
    size_t position = offset > 4 ? offset - 4 : 0;
    // No character runs across a byte that is not a continuation, so decoding from one stays in
    // step with decoding from the beginning.
    while (position > 0 && IsContinuation(static_cast<unsigned char>(text[position]))) {
        --position;
    }
    size_t previous = 0;
    while (position < offset) {
        previous = position;
        position += DecodeUtf8(text, position).length;
    }
    return previous;
}

size_t CountUtf8(std::string_view text) {
    size_t count = 0;
    // Within the text a decode is at least one byte long, so the loop ends.
    for (size_t offset = 0; offset < text.size(); offset += DecodeUtf8(text, offset).length) {
        ++count;
    }
    return count;
}

} // namespace Engine
