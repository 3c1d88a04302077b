#pragma once

#include "engine/platform/FileDescriptor.h"
#include "engine/platform/FileOperations.h"

#include <filesystem>
#include <string>

namespace Engine {

// The advisory lock (flock(2) on a lock file in the data folder) that makes one store at a time
// the writer of a folder, for as long as the lock object lives. It is tied to its open file, so
// it holds against other processes and against a second open of the same file in this process,
// and the system drops it when the holder dies.
class StoreLock {
public:
    enum class State {
        Held,          // this object holds the lock
        HeldByAnother, // another open of the lock file holds it
        Unavailable,   // the lock could not be tried at all: problem says why
    };

    // Creates the folder of lockFile (user-only) and lockFile itself when they are missing, then
    // tries the lock without waiting.
    static StoreLock Take(FileOperations& files, const std::filesystem::path& lockFile);

    // A moved-from lock holds nothing, so no second owner can take its store's saves.
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock() = default;

    State GetState() const { return state; }
    const std::string& Problem() const { return problem; }

private:
    StoreLock(State lockState, std::string why, FileDescriptor lockDescriptor = {});

    State state;
    std::string problem;
    FileDescriptor descriptor;
};

} // namespace Engine
