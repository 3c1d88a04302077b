/*
 * Checks names and texts one UTF-8 sequence at a time and returns the first fault as a sentence
 * that can be sent to the client.
 */
#include "server/leaderboard/EntryText.h"

#include "engine/core/ValidUtf8.h"

namespace Velmora::Board {
namespace {

// A character the board's line format or a terminal would take for a break or a command.
bool Breaks(std::string_view character) {
    // Compared as unsigned, since a plain char may be signed and would make bytes from 0x80 up
    // negative.
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return first < 0x20 || first == 0x7f || first == '|';
    }
    const auto second = static_cast<unsigned char>(character[1]);
    if (character.size() == 2) {
        return first == 0xc2 && second < 0xa0; // C1 controls
    }
    return character == "\u2028" || character == "\u2029";
}

std::optional<std::string> Fault(std::string_view text, std::size_t most, const char* what) {
    std::size_t characters = 0;
    while (!text.empty()) {
        const std::size_t length = Engine::ValidSequenceLength(text);
        // Only a valid sequence gets past this check, so Breaks sees one whole character and
        // remove_prefix moves on by at least a byte.
        if (length == 0) {
            return std::string(what) + " is not valid UTF-8";
        }
        if (Breaks(text.substr(0, length))) {
            return std::string(what) + " holds a \"|\", a control character or a line break";
        }
        // Characters are counted, not bytes: a name of 16 two-byte letters takes 32 bytes and
        // passes, a 17th letter is refused.
        if (++characters > most) {
            return std::string(what) + " is longer than " + std::to_string(most) + " characters";
        }
        text.remove_prefix(length);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> NameFault(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    return Fault(name, MostNameCharacters, "the name");
}

std::optional<std::string> TextFault(std::string_view text) {
    return Fault(text, MostTextCharacters, "the text");
}

} // namespace Velmora::Board
