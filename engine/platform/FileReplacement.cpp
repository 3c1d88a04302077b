#include "engine/platform/FileReplacement.h"

#include "engine/platform/FileDescriptor.h"
#include "engine/platform/OsError.h"
#include "engine/platform/UserFolderCreation.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// How many taken names a save walks past before it gives up.
constexpr int temporaryNameAttempts = 100;

// "<file>.tmp": the start of every temporary name, and the whole name older saves used.
fs::path TemporaryStem(const fs::path& file) {
    fs::path stem = file;
    stem += ".tmp";
    return stem;
}

// Creates a temporary file no one else has: O_EXCL refuses any name that exists, a link
// included, and O_NOFOLLOW refuses to go through one.
int CreateTemporary(FileOperations& files, const fs::path& file, uint64_t& serial, FileDescriptor& out,
                    fs::path& temporary) {
    int error = EEXIST;
    for (int attempt = 0; attempt < temporaryNameAttempts && error == EEXIST; ++attempt) {
        temporary = TemporaryStem(file);
        temporary += "." + std::to_string(::getpid()) + "." + std::to_string(serial++);
        error = OpenFile(files, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600, out);
    }
    return error;
}

std::optional<std::string> WriteFlushAndClose(FileOperations& files, FileDescriptor& out,
                                              std::string_view text) {
    while (!text.empty()) {
        size_t count = 0;
        const int error = files.Write(out.Get(), text, count);
        if (error != 0) {
            return StepFailure("writing the temporary file", error);
        }
        // A write that makes no progress on a full disk would otherwise repeat forever.
        if (count == 0) {
            return StepFailure("writing the temporary file", ENOSPC);
        }
        text.remove_prefix(count);
    }
    if (const int error = files.SyncFile(out.Get())) {
        return StepFailure("flushing the temporary file", error);
    }
    if (const int error = out.Close()) {
        return StepFailure("closing the temporary file", error);
    }
    return std::nullopt;
}

// Unlinks every entry of file's folder named "<file>.tmp" and a suffix that isLeftover accepts.
template <typename Accept>
void RemoveTemporaries(FileOperations& files, const fs::path& file, Accept isLeftover) {
    const std::string stem = TemporaryStem(file).filename().string();
    std::error_code listingError;
    for (fs::directory_iterator entry(FolderOf(file), listingError), end; !listingError && entry != end;
         entry.increment(listingError)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(stem) && isLeftover(std::string_view(name).substr(stem.size()))) {
            files.Unlink(entry->path());
        }
    }
}

// A whole number of decimal digits, nothing else.
std::optional<uint64_t> DigitsValue(std::string_view text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The pid in a temporary's suffix ".<pid>.<n>", as CreateTemporary writes it.
std::optional<pid_t> WriterOf(std::string_view suffix) {
    if (!suffix.starts_with('.')) {
        return std::nullopt;
    }
    suffix.remove_prefix(1);
    const size_t dot = suffix.find('.');
    if (dot == std::string_view::npos || !DigitsValue(suffix.substr(dot + 1))) {
        return std::nullopt;
    }
    const std::optional<uint64_t> pid = DigitsValue(suffix.substr(0, dot));
    if (!pid || *pid == 0 || *pid > static_cast<uint64_t>(std::numeric_limits<pid_t>::max())) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

// Whether a process of this pid runs: one of another user's answers EPERM, and counts.
bool ProcessRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

std::optional<std::string> ReplaceFile(FileOperations& files, const fs::path& file, std::string_view text,
                                       uint64_t& serial) {
    // The folder is opened first, so that after the rename only its flush can still fail.
    FileDescriptor folder;
    if (const int error = OpenFile(files, FolderOf(file), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0, folder)) {
        return StepFailure("opening the folder", error);
    }
    FileDescriptor out;
    fs::path temporary;
    if (const int error = CreateTemporary(files, file, serial, out, temporary)) {
        return StepFailure("creating the temporary file", error);
    }
    std::optional<std::string> problem = WriteFlushAndClose(files, out, text);
    if (!problem) {
        if (const int error = files.Rename(temporary, file)) {
            problem = StepFailure("renaming the temporary file over it", error);
        }
    }
    if (problem) {
        out.Close();
        files.Unlink(temporary);
        return problem;
    }
    // Some file systems cannot flush a folder at all and say so with EINVAL; the rename is done.
    const int error = files.SyncFolder(folder.Get());
    if (error != 0 && error != EINVAL) {
        return StepFailure("flushing the folder", error);
    }
    return std::nullopt;
}

void RemoveLeftoverTemporaries(FileOperations& files, const fs::path& file) {
    RemoveTemporaries(files, file,
                      [](std::string_view suffix) { return suffix.empty() || suffix.starts_with('.'); });
}

void RemoveDeadWritersTemporaries(FileOperations& files, const fs::path& file) {
    RemoveTemporaries(files, file, [](std::string_view suffix) {
        const std::optional<pid_t> writer = WriterOf(suffix);
        return writer && (*writer == ::getpid() || !ProcessRuns(*writer));
    });
}

} // namespace Engine
