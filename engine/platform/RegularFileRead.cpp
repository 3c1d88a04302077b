#include "engine/platform/RegularFileRead.h"

#include "engine/platform/FileDescriptor.h"
#include "engine/platform/OsError.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <optional>

namespace Engine {

namespace {

using Outcome = RegularFileRead::Outcome;

RegularFileRead Refused(std::string why) {
    return {Outcome::Refused, {}, std::move(why)};
}

RegularFileRead Refused(std::string_view step, int error) {
    return Refused(StepFailure(step, error));
}

std::string TooLarge(size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// Why a file of this kind and size is not read, or nothing when it may be.
std::optional<std::string> Unreadable(const struct stat& status, size_t maxBytes) {
    if (S_ISREG(status.st_mode)) {
        if (static_cast<uintmax_t>(status.st_size) > maxBytes) {
            return TooLarge(maxBytes);
        }
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "it is a FIFO, not a file";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

// Nothing at the path: missing, unless a link is there that leads nowhere (a folder that is not
// mounted, say), which is kept rather than replaced.
RegularFileRead NothingAt(FileOperations& files, const std::filesystem::path& path) {
    struct stat link {};
    if (files.LinkStatus(path, link) == 0 && S_ISLNK(link.st_mode)) {
        return Refused("it is a link to something that is not there");
    }
    return {};
}

} // namespace

RegularFileRead ReadRegularFile(FileOperations& files, const std::filesystem::path& path, size_t maxBytes) {
    // The kind is checked before opening, so that no FIFO or device is ever opened; once open,
    // the descriptor is checked again in case the path was swapped in between.
    struct stat status {};
    const int statusError = files.Status(path, status);
    if (statusError == ENOENT || statusError == ENOTDIR) {
        return NothingAt(files, path);
    }
    if (statusError != 0) {
        return Refused("looking at it", statusError);
    }
    if (auto why = Unreadable(status, maxBytes)) {
        return Refused(std::move(*why));
    }
    FileDescriptor in;
    const int openError = OpenFile(files, path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0, in);
    if (openError == ENOENT) {
        return NothingAt(files, path);
    }
    if (openError != 0) {
        return Refused("opening it", openError);
    }
    if (const int error = files.Status(in.Get(), status)) {
        return Refused("looking at it", error);
    }
    if (auto why = Unreadable(status, maxBytes)) {
        return Refused(std::move(*why));
    }
    RegularFileRead read{Outcome::Read, {}, {}};
    std::array<char, 65536> buffer{};
    for (size_t count = 1; count > 0;) {
        if (const int error = files.Read(in.Get(), buffer, count)) {
            return Refused("reading it", error);
        }
        read.text.append(buffer.data(), count);
        // A file that grew past the limit since it was looked at.
        if (read.text.size() > maxBytes) {
            return Refused(TooLarge(maxBytes));
        }
    }
    return read;
}

} // namespace Engine
