#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace Engine {

// The file system calls behind the preference store, as one seam so that tests can make any of
// them fail. Every call returns 0 or the error number it failed with (an errno value) and leaves
// nothing to be read from errno; an interrupted call is retried inside.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // open(2); on success the new descriptor goes to descriptor.
    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode, int& descriptor) = 0;
    // stat(2), through symbolic links.
    virtual int Status(const std::filesystem::path& path, struct stat& status) = 0;
    // lstat(2): a symbolic link itself.
    virtual int LinkStatus(const std::filesystem::path& path, struct stat& status) = 0;
    // fstat(2).
    virtual int Status(int descriptor, struct stat& status) = 0;
    // One read(2) of up to buffer.size() bytes; count is 0 at the end of the file.
    virtual int Read(int descriptor, std::span<char> buffer, size_t& count) = 0;
    // One write(2); count may fall short of bytes.size().
    virtual int Write(int descriptor, std::string_view bytes, size_t& count) = 0;
    // fsync(2) of a file's content.
    virtual int SyncFile(int descriptor) = 0;
    // fsync(2) of a folder opened with O_DIRECTORY, which makes a rename inside it last.
    virtual int SyncFolder(int descriptor) = 0;
    virtual int Close(int descriptor) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Unlink(const std::filesystem::path& path) = 0;
    // mkdir(2) of one folder.
    virtual int MakeFolder(const std::filesystem::path& path, mode_t mode) = 0;
    // flock(2) exclusive, without waiting: EWOULDBLOCK while another open file holds it.
    virtual int TryLock(int descriptor) = 0;
};

} // namespace Engine
