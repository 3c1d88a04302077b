#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Characters of outside text a message quotes: enough to recognise a name, a key or a path.
inline constexpr std::size_t ExcerptCharacters = 80;
// Paths (whose file name is at the end) and library messages quoting a read text are kept longer.
inline constexpr std::size_t LongExcerptCharacters = 200;

// Outside text (a name from a server, a key or a token from a file, a path) made safe to quote in
// a message on a terminal: at most `most` characters of it, each control character (C0, DEL and
// C1) and each byte that is not UTF-8 written as an escape ("\x1b", "\xff"), and "…" after it
// when it was cut. Only printable UTF-8 is left as it is.
std::string Excerpt(std::string_view text, std::size_t most = ExcerptCharacters);

// A path's excerpt between double quotes.
std::string QuotedPath(const std::filesystem::path& path);

} // namespace Engine
