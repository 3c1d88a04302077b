/*
 * Turns arbitrary bytes into a bounded excerpt fit for a message. Excerpt takes one UTF-8
 * character at a time, copies it if valid and printable, and otherwise writes its bytes as hex
 * escapes.
 */
#include "engine/core/TextExcerpt.h"

#include "engine/core/ValidUtf8.h"

namespace Engine {
namespace {

// C0 controls and DEL are one byte; the C1 controls (U+0080...U+009F) are 0xC2 0x80...0x9F,
// and some terminals act on them as they do on ESC sequences.
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead < 0x20 || lead == 0x7F;
    }
    // A valid two-byte sequence has a second byte of at least 0x80, so the upper bound is enough.
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

void AppendEscaped(std::string& into, std::string_view bytes) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would give a wrong table index. Byte 0x9F
        // becomes \x9f.
        const auto byte = static_cast<unsigned char>(c);
        into += "\\x";
        into += hexDigits[byte >> 4u];
        into += hexDigits[byte & 0x0Fu];
    }
}

} // namespace

std::string Excerpt(std::string_view text, std::size_t most) {
    std::string excerpt;
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        // Tested only while text remains, so a text of exactly most characters gets no ellipsis.
        // An escaped character counts as one, however long its escape.
        if (characters == most) {
            excerpt += "…";
            break;
        }
        const std::size_t valid = ValidSequenceLength(text);
        const std::string_view character = text.substr(0, valid == 0 ? 1 : valid);
        if (valid == 0 || IsControl(character)) {
            AppendEscaped(excerpt, character);
        } else {
            excerpt += character;
        }
        text.remove_prefix(character.size());
    }
    return excerpt;
}

std::string QuotedPath(const std::filesystem::path& path) {
    return "\"" + Excerpt(path.string(), LongExcerptCharacters) + "\"";
}

} // namespace Engine
