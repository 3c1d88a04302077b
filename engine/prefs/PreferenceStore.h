#pragma once

#include "engine/platform/FileOperations.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoreLock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Engine {

// The persistent key–value store behind the game's stored settings: 32-bit signed integers and
// strings, kept in one JSON file that is rewritten as a whole on every set.
//
// File format (UTF-8 JSON, pretty-printed):
//     {"ints": {"KEY": 1, ...}, "strings": {"KEY": "text", ...}}
// The top level is an object whose only members are "ints" and "strings" (either may be absent);
// "ints" holds integers within the 32-bit signed range, "strings" holds strings, and no key appears
// in both.
//
// One writer per folder: the store takes an advisory lock (flock) on "<file>.lock" beside the file
// when it opens and holds it while it lives, creating the folder first when needed (each folder it
// creates is user-only, 0700). When another store holds the lock (another copy of the game on the
// same data folder, or a second store in this process), one line on stderr says that another copy
// is running with this data folder; the store then reads the file but never writes, renames or
// removes anything: it saves nothing for the whole run. The same happens, with the reason on
// stderr, when the lock cannot be tried at all (the folder cannot be made, the lock file cannot be
// opened), since saves could then not be kept apart. The lock file stays in the folder.
//
// Reading: only a regular file (or a link to one) of at most maxFileSize bytes is read.
//   - Nothing there (or a plain file where a folder of the path should be): the store starts empty.
//   - Anything else that cannot be read (no permission, a folder, a FIFO, a device, a socket, a
//     link to one of them or to nothing, a larger file, a read error): it is kept as it is, and
//     one line on stderr says so and that this run starts with defaults and saves nothing. FIFOs
//     and devices are never opened.
//   - A regular file that was read but is not in the format above is damaged: it is renamed to
//     "<file>.damaged" (or "<file>.damaged.1", ".2", ... when that name is taken), one line on
//     stderr says so, and the store starts empty and saves as usual. When it cannot be renamed
//     (or the store does not hold the lock) it is left as it is and the run saves nothing.
//
// Text: keys and string values are UTF-8. Each byte that does not belong to a valid UTF-8 sequence
// is replaced by U+FFFD when the text enters the store (setters, and key lookups alike), so the
// value in memory is exactly what a later load reads back and such bytes can never damage the file.
//
// Saving: every setter writes a new temporary file "<file>.tmp.<pid>.<n>" beside the file
// (created exclusively, never through a link, mode 0600; a name that is taken is skipped),
// flushes it to disk, renames it over the file and flushes the folder. A crash at any point leaves
// either the old or the new file, never a mix; temporary files left by a crash are removed when
// the store takes the lock. A failed save removes its temporary file and keeps the value in memory;
// the file keeps the last saved content, except when only the folder's flush failed, after which
// the new file is in place but may not survive a power cut. Nothing is thrown. One line on stderr
// names the file, the step and the OS error of the first failure; further failures in a row say
// nothing, and a failure after a successful save is reported again.
//
// Reading a key stored with the other type returns the caller's default; setting a key replaces
// both its value and its type.
class PreferenceStore final : public Preferences {
public:
    using Value = std::variant<int32_t, std::string>;
    using Entries = std::map<std::string, Value>;
    // saved tells whether this set reached the disk.
    using ChangeObserver = std::function<void(std::string_view key, const Value& value, bool saved)>;

    // The largest file that is read.
    static constexpr size_t maxFileSize = size_t{1} << 20;

    // The store on the system's files.
    explicit PreferenceStore(std::filesystem::path file);
    // The store with every file call made through files, which must outlive it.
    PreferenceStore(std::filesystem::path file, FileOperations& files);
    // One store owns its file: a copy would overwrite the original's saves with its own.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;
    ~PreferenceStore() override = default;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;

    const std::filesystem::path& File() const { return file; }

    // Whether sets are saved in this run: only while the store holds the lock and has not been
    // told by the file to leave it alone (see "One writer per folder" and "Reading" above).
    bool Saves() const { return lock.GetState() == StoreLock::State::Held && !leaveFileAlone; }

    // Called after each set, once the value is in memory and the save has been attempted.
    void SetChangeObserver(ChangeObserver observer) { changeObserver = std::move(observer); }

private:
    void ActOnLock();
    void Load();
    void SetAsideDamagedFile(std::string_view problem);
    void Set(std::string_view key, Value value);
    // Returns whether the entries reached the disk.
    [[nodiscard]] bool Save();
    const Value* Find(std::string_view key) const;

    std::filesystem::path file;
    FileOperations* files;
    StoreLock lock;
    // Set when the file must be kept as it is for the run: refused, or damaged and not set aside.
    bool leaveFileAlone = false;
    bool failureReported = false;
    uint64_t temporarySerial = 0;
    Entries entries;
    ChangeObserver changeObserver;
};

} // namespace Engine
