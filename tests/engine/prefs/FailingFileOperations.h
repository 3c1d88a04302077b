#pragma once

#include "engine/platform/PosixFileOperations.h"

#include <filesystem>
#include <optional>

namespace Engine::Testing {

// The system's file calls, except that an armed fault makes one kind of call fail: its
// fromCall-th call (counted from 1 since it was armed) and every later one, until it is healed,
// as a full disk or a broken device goes on failing.
class FailingFileOperations : public PosixFileOperations {
public:
    enum class Operation { Open, Read, Write, SyncFile, Rename, SyncFolder };

    struct Fault {
        Operation operation;
        int fromCall;
        int error;
        // For Write: the fromCall-th call writes only half of its bytes, as a disk that fills up
        // does, and the later ones fail.
        bool shortWriteFirst = false;
        // For Open: only opens of this path count and fail; empty for every path.
        std::filesystem::path onlyPath = {};
    };

    void Arm(Fault fault) {
        armed = std::move(fault);
        calls = 0;
    }
    void Heal() { armed.reset(); }

    int Open(const std::filesystem::path& path, int flags, mode_t mode, int& descriptor) override {
        if (armed && !armed->onlyPath.empty() && path != armed->onlyPath) {
            return PosixFileOperations::Open(path, flags, mode, descriptor);
        }
        return Injected(Operation::Open,
                        [&] { return PosixFileOperations::Open(path, flags, mode, descriptor); });
    }
    int Read(int descriptor, std::span<char> buffer, size_t& count) override {
        return Injected(Operation::Read,
                        [&] { return PosixFileOperations::Read(descriptor, buffer, count); });
    }
    int Write(int descriptor, std::string_view bytes, size_t& count) override {
        if (armed && armed->operation == Operation::Write && armed->shortWriteFirst &&
            calls + 1 == armed->fromCall) {
            ++calls;
            return PosixFileOperations::Write(descriptor, bytes.substr(0, bytes.size() / 2), count);
        }
        return Injected(Operation::Write,
                        [&] { return PosixFileOperations::Write(descriptor, bytes, count); });
    }
    int SyncFile(int descriptor) override {
        return Injected(Operation::SyncFile, [&] { return PosixFileOperations::SyncFile(descriptor); });
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Injected(Operation::Rename, [&] { return PosixFileOperations::Rename(from, to); });
    }
    int SyncFolder(int descriptor) override {
        return Injected(Operation::SyncFolder, [&] { return PosixFileOperations::SyncFolder(descriptor); });
    }

private:
    // Counts a call of operation and fails it when the armed fault says so; otherwise makes it.
    template <typename Call>
    int Injected(Operation operation, Call call) {
        if (!armed || armed->operation != operation) {
            return call();
        }
        return ++calls >= armed->fromCall ? armed->error : call();
    }

    std::optional<Fault> armed;
    int calls = 0;
};

} // namespace Engine::Testing
