#pragma once

#include "engine/platform/FileOperations.h"

#include <filesystem>
#include <utility>

namespace Engine {

// An open descriptor, closed through the file operations that opened it when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    FileDescriptor(FileOperations& operations, int descriptor) : files(&operations), fd(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : files(other.files), fd(std::exchange(other.fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            files = other.files;
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    bool IsOpen() const { return fd >= 0; }
    int Get() const { return fd; }
    // Closes now so that the caller sees the error number (0 when fine or already closed).
    int Close() { return IsOpen() ? files->Close(std::exchange(fd, -1)) : 0; }

private:
    FileOperations* files = nullptr;
    int fd = -1;
};

// Opens path into opened; returns 0 or the error number.
inline int OpenFile(FileOperations& files, const std::filesystem::path& path, int flags, mode_t mode,
                    FileDescriptor& opened) {
    int descriptor = -1;
    const int error = files.Open(path, flags, mode, descriptor);
    if (error == 0) {
        opened = FileDescriptor(files, descriptor);
    }
    return error;
}

} // namespace Engine
