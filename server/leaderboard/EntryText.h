#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Board {

// The game's name field takes this many characters.
inline constexpr std::size_t MostNameCharacters = 16;
// The text sent along with a score.
inline constexpr std::size_t MostTextCharacters = 64;

// Why a name or text cannot be stored, or none when it can: it is valid UTF-8 of at most most
// characters without "|", control characters (C0, DEL, C1) or line and paragraph separators,
// which would break the board's lines. A name must not be empty either.
std::optional<std::string> NameFault(std::string_view name);
std::optional<std::string> TextFault(std::string_view text);

} // namespace Velmora::Board
