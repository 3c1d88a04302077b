#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Engine {

// An icon of the Material Icons font by the name its designers gave it.
struct IconCode {
    std::string_view name;
    char32_t codepoint;
};

// The icons the screens use. The Debian font carries no glyph names, so these are its
// codepoints (a test checks that each one has a glyph in the installed font).
std::span<const IconCode> IconCodes();
// The codepoint of a named icon, or nothing for a name not in the table.
std::optional<char32_t> IconCodepoint(std::string_view name);

} // namespace Engine
