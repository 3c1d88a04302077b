#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// A content file is read whole; anything bigger than this is refused before it is read.
inline constexpr std::uintmax_t LargestFileBytes = 4u << 20u;

// The bytes of file, named fileName in messages. Everything but a readable regular file (or a
// link to one) of at most LargestFileBytes is refused with a ContentError before it is opened,
// so that a named pipe or a device never blocks the start and a huge file is never read.
std::string ReadContentFile(const std::filesystem::path& file, const std::string& fileName);

} // namespace Engine
