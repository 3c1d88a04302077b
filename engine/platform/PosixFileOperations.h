#pragma once

#include "engine/platform/FileOperations.h"

namespace Engine {

// The operating system's calls. It keeps no state, so one instance serves every caller; tests
// derive from it to make chosen calls fail.
class PosixFileOperations : public FileOperations {
public:
    int Open(const std::filesystem::path& path, int flags, mode_t mode, int& descriptor) override;
    int Status(const std::filesystem::path& path, struct stat& status) override;
    int LinkStatus(const std::filesystem::path& path, struct stat& status) override;
    int Status(int descriptor, struct stat& status) override;
    int Read(int descriptor, std::span<char> buffer, size_t& count) override;
    int Write(int descriptor, std::string_view bytes, size_t& count) override;
    int SyncFile(int descriptor) override;
    int SyncFolder(int descriptor) override;
    int Close(int descriptor) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Unlink(const std::filesystem::path& path) override;
    int MakeFolder(const std::filesystem::path& path, mode_t mode) override;
    int TryLock(int descriptor) override;
};

// The shared instance for callers that are not given other file operations.
FileOperations& SystemFileOperations();

} // namespace Engine
