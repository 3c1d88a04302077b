/*
 * Escapes text byte by byte, so a character of several UTF-8 bytes becomes several escapes.
 */
#include "engine/net/FormEscape.h"

namespace Engine {
namespace {

constexpr std::string_view Reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

bool NeedsEscape(unsigned char byte) {
    return byte < 32 || byte > 126 || Reserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

std::string FormEscape(std::string_view text) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // char may be signed; unsigned keeps bytes above 127 positive for the range test and the
        // shift.
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            escaped += '+';
        } else if (NeedsEscape(byte)) {
            escaped += '%';
            // High digit first: '/' is 47, giving 2 and 15, so "%2f".
            escaped += hexDigits[byte >> 4];
            escaped += hexDigits[byte & 0x0f];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace Engine
