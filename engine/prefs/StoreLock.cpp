/*
 * Taking a lock goes through folder, file and lock in that order, and the first step that fails
 * ends it with a state and, for real errors, a text naming the step. Only a Held result carries
 * the open descriptor.
 */
#include "engine/prefs/StoreLock.h"

#include "engine/platform/OsError.h"
#include "engine/platform/UserFolderCreation.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

namespace Engine {

StoreLock::StoreLock(State lockState, std::string why, FileDescriptor lockDescriptor)
    : state(lockState), problem(std::move(why)), descriptor(std::move(lockDescriptor)) {}

// Moving an enum would leave Held behind in the source, so the exchange resets it.
StoreLock::StoreLock(StoreLock&& other) noexcept
    : state(std::exchange(other.state, State::Unavailable)), problem(std::move(other.problem)),
      descriptor(std::move(other.descriptor)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    state = std::exchange(other.state, State::Unavailable);
    problem = std::move(other.problem);
    descriptor = std::move(other.descriptor);
    return *this;
}

StoreLock StoreLock::Take(FileOperations& files, const std::filesystem::path& lockFile) {
    if (const int error = CreateUserOnlyFolders(files, FolderOf(lockFile))) {
        return StoreLock(State::Unavailable, StepFailure("creating the folder", error));
    }
    FileDescriptor opened;
    // O_CLOEXEC matters for the lock: a program started by exec would otherwise inherit the open
    // file and could keep the flock after this process closes it.
    if (const int error =
            OpenFile(files, lockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600, opened)) {
        return StoreLock(State::Unavailable, StepFailure("opening the lock file", error));
    }
    const int error = files.TryLock(opened.Get());
    // Contention is an expected outcome, so it is told apart before the general error check and
    // carries no problem text.
    if (error == EWOULDBLOCK) {
        return StoreLock(State::HeldByAnother, {});
    }
    if (error != 0) {
        return StoreLock(State::Unavailable, StepFailure("locking the lock file", error));
    }
    // The flock lasts only while the file stays open, so the descriptor must move into the result.
    return StoreLock(State::Held, {}, std::move(opened));
}

} // namespace Engine
