/*
 * Reads a content file whole into a string and reports a failure to find, open or read it as a
 * ContentError under the name the caller gave. The path is checked by type and then by size before
 * a stream is opened, and NotAFile words the refusal of anything but a regular file.
 */
#include "engine/content/ContentFileRead.h"

#include "engine/content/ContentError.h"

#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>

namespace Engine {
namespace {

// What kind of thing stands where a content file was expected, when it is not one.
std::string_view NotAFile(std::filesystem::file_type type) {
    using Type = std::filesystem::file_type;
    switch (type) {
    case Type::directory:
        return "is a folder, not a file";
    case Type::fifo:
        return "is a named pipe, not a regular file";
    case Type::socket:
        return "is a socket, not a regular file";
    case Type::block:
    case Type::character:
        return "is a device, not a regular file";
    default:
        return "is not a regular file";
    }
}

} // namespace

std::string ReadContentFile(const std::filesystem::path& file, const std::string& fileName) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested before error, because a missing path may set error too and would then get the
    // system's message instead of this one.
    if (status.type() == std::filesystem::file_type::not_found) {
        throw ContentError(fileName, "", "no such file");
    }
    if (error) {
        throw ContentError(fileName, "", "cannot be read: " + error.message());
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw ContentError(fileName, "", NotAFile(status.type()));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw ContentError(fileName, "", "cannot be read: " + error.message());
    }
    // A file of exactly 4194304 bytes still passes.
    if (size > LargestFileBytes) {
        throw ContentError(fileName, "",
                           std::to_string(size) + " bytes, above the bound of " +
                               std::to_string(LargestFileBytes) + " bytes for a content file");
    }
    // Opening a stream need not set errno, so a value left by an earlier call is cleared first; 0
    // afterwards means no reason is known.
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        const int reason = errno;
        throw ContentError(fileName, "",
                           "cannot be read: " + (reason != 0 ? std::generic_category().message(reason)
                                                             : std::string("it does not open")));
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Fewer bytes than measured, as when the file shrank in between, are refused rather than
    // returned padded with zeros. An empty file passes with 0 of 0.
    if (stream.gcount() != static_cast<std::streamsize>(text.size())) {
        throw ContentError(fileName, "", "cannot be read to its end");
    }
    return text;
}

} // namespace Engine
