/*
 * Each operation wraps one system call and turns its -1 and errno into a returned error number.
 * All but Close go through Retried, which repeats a call interrupted by a signal, so callers never
 * see EINTR. Results such as a descriptor or a byte count are written through reference parameters
 * by the wrapped call itself.
 */
#include "engine/platform/PosixFileOperations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {

namespace {

// Runs a call that returns -1 with errno on failure, again while it is interrupted.
template <typename Call>
int Retried(Call call) {
    // The call runs anew on each pass, so whatever it writes to its captured references comes from
    // the last attempt.
    while (call() < 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

} // namespace

int PosixFileOperations::Open(const std::filesystem::path& path, int flags, mode_t mode, int& descriptor) {
    // The assignment is also the result being tested, so descriptor is -1 after a failure.
    return Retried([&] { return descriptor = ::open(path.c_str(), flags, mode); });
}

int PosixFileOperations::Status(const std::filesystem::path& path, struct stat& status) {
    return Retried([&] { return ::stat(path.c_str(), &status); });
}

int PosixFileOperations::LinkStatus(const std::filesystem::path& path, struct stat& status) {
    return Retried([&] { return ::lstat(path.c_str(), &status); });
}

int PosixFileOperations::Status(int descriptor, struct stat& status) {
    return Retried([&] { return ::fstat(descriptor, &status); });
}

int PosixFileOperations::Read(int descriptor, std::span<char> buffer, size_t& count) {
    return Retried([&] {
        const ssize_t result = ::read(descriptor, buffer.data(), buffer.size());
        // A failed read returns -1, which would become a huge number as a size_t, so count is set
        // to 0 instead.
        count = result > 0 ? static_cast<size_t>(result) : 0;
        return result;
    });
}

int PosixFileOperations::Write(int descriptor, std::string_view bytes, size_t& count) {
    return Retried([&] {
        const ssize_t result = ::write(descriptor, bytes.data(), bytes.size());
        // Only this one write is made; a caller with bytes left over must call again with the
        // rest.
        count = result > 0 ? static_cast<size_t>(result) : 0;
        return result;
    });
}

int PosixFileOperations::SyncFile(int descriptor) {
    return Retried([&] { return ::fsync(descriptor); });
}

int PosixFileOperations::SyncFolder(int descriptor) {
    return Retried([&] { return ::fsync(descriptor); });
}

// After an interrupted close the number may already belong to a file another thread has just
// opened, and a second close would hit that one.
int PosixFileOperations::Close(int descriptor) {
    // Linux frees the descriptor even when close is interrupted, so it is never retried.
    return ::close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

int PosixFileOperations::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Retried([&] { return ::rename(from.c_str(), to.c_str()); });
}

int PosixFileOperations::Unlink(const std::filesystem::path& path) {
    return Retried([&] { return ::unlink(path.c_str()); });
}

int PosixFileOperations::MakeFolder(const std::filesystem::path& path, mode_t mode) {
    // A folder that already exists is reported as EEXIST, not as success.
    return Retried([&] { return ::mkdir(path.c_str(), mode); });
}

int PosixFileOperations::TryLock(int descriptor) {
    // With LOCK_NB a lock held elsewhere gives an error at once where flock would otherwise block.
    return Retried([&] { return ::flock(descriptor, LOCK_EX | LOCK_NB); });
}

FileOperations& SystemFileOperations() {
    // Made on the first call and kept until the program exits, so callers may hold on to the
    // reference.
    static PosixFileOperations system;
    return system;
}

} // namespace Engine
