#pragma once

#include "engine/platform/FileOperations.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// What reading a stored file found.
struct RegularFileRead {
    enum class Outcome {
        Missing, // nothing at the path (or a plain file where a folder of the path should be)
        Read,    // a regular file within the size limit: its bytes are in text
        Refused, // something is there that must not be read: why says what
    };
    Outcome outcome = Outcome::Missing;
    std::string text;
    std::string why;
};

// Reads path only when it is a regular file (or a link to one) of at most maxBytes; a folder, a
// FIFO, a device, a socket, a link to one of them or to nothing, a larger file, or one that
// cannot be opened or read is refused without being opened for anything but reading. FIFOs and
// devices are never opened at all.
RegularFileRead ReadRegularFile(FileOperations& files, const std::filesystem::path& path, size_t maxBytes);

} // namespace Engine
