/*
 * Keeps integers and strings in memory as one sorted map and mirrors that map to a single JSON
 * file. Construction takes the folder's lock, then loads: text is parsed into entries, and a file
 * that fails to parse is moved aside. From then on reads are answered from memory alone, while
 * each set changes the map first and then writes the whole of it out again. The lock state and
 * leaveFileAlone together decide whether the disk may be touched, and a run that may not save
 * still works from memory. Problems are reported, and the first one during parsing travels as an
 * exception that Load turns into such a report.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/core/ValidUtf8.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/RegularFileRead.h"
#include "engine/platform/UserFolderCreation.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

namespace fs = std::filesystem;
using Entries = PreferenceStore::Entries;

constexpr std::string_view intsMember = "ints";
constexpr std::string_view stringsMember = "strings";

// A key as the message quotes it: short and on one line, whatever the file holds.
std::string Quoted(const std::string& text) {
    return "\"" + Excerpt(text) + "\"";
}

// Accepts only JSON integers from -2147483648 to 2147483647; a number written as 1.0 is a float to
// the parser and is refused.
int32_t IntFrom(const std::string& key, const nlohmann::json& value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // The parser stores non-negative integers as unsigned, so these are compared as uint64_t. Read
    // as int64_t first, 18446744073709551615 would turn into -1 and pass the range check.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<uint64_t>() <= static_cast<uint64_t>(highest)
            : value.is_number_integer() && value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
    if (!fits) {
        throw std::runtime_error("\"ints\"." + Quoted(key) + " is not a 32-bit integer");
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

std::string StringFrom(const std::string& key, const nlohmann::json& value) {
    if (!value.is_string()) {
        throw std::runtime_error("\"strings\"." + Quoted(key) + " is not a string");
    }
    return value.get<std::string>();
}

// Throws with a description of the first problem found (a parse error names line and column).
Entries ParseEntries(const std::string& text) {
    // A syntax error throws parse_error here, which Load catches apart from the format errors
    // thrown below.
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) {
        throw std::runtime_error("the top level is not an object");
    }
    Entries entries;
    for (const auto& [section, members] : document.items()) {
        if (section != intsMember && section != stringsMember) {
            throw std::runtime_error("unexpected member " + Quoted(section));
        }
        if (!members.is_object()) {
            throw std::runtime_error(Quoted(section) + " is not an object");
        }
        for (const auto& [key, value] : members.items()) {
            auto parsed = section == intsMember ? PreferenceStore::Value(IntFrom(key, value))
                                                : PreferenceStore::Value(StringFrom(key, value));
            // Within one JSON object the parser has already merged repeated keys, so emplace can
            // fail only for a key that the other section has put in.
            if (!entries.emplace(key, std::move(parsed)).second) {
                throw std::runtime_error("key " + Quoted(key) +
                                         " is stored both as an integer and as a string");
            }
        }
    }
    return entries;
}

// Writes both sections even when they are empty. dump throws on text that is not valid UTF-8, so
// whatever enters entries must be valid already; Set and SetString see to that.
std::string Serialize(const Entries& entries) {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            ints[key] = *number;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json document = nlohmann::json::object();
    document[std::string(intsMember)] = std::move(ints);
    document[std::string(stringsMember)] = std::move(strings);
    return document.dump(2) + '\n';
}

// "<file>.damaged", or the first of "<file>.damaged.1", ".2", ... that is not taken.
fs::path FreeDamagedName(const fs::path& file) {
    fs::path base = file;
    base += ".damaged";
    fs::path candidate = base;
    std::error_code ignored;
    // symlink_status looks at the link itself, so a dangling link also counts as taken. If the
    // status cannot be determined, exists gives false and the loop ends with that candidate,
    // leaving the rename to report any error.
    for (int number = 1; fs::exists(fs::symlink_status(candidate, ignored)); ++number) {
        candidate = base;
        candidate += "." + std::to_string(number);
    }
    return candidate;
}

// "<file>.lock": the lock file of the store on file.
fs::path LockFileOf(const fs::path& file) {
    fs::path lockFile = file;
    lockFile += ".lock";
    return lockFile;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path storeFile)
    : PreferenceStore(std::move(storeFile), SystemFileOperations()) {}

// The lock's initializer reads files and file, so both must stay declared before lock in the
// class. Load comes after the lock is taken because handling a damaged file depends on Saves().
PreferenceStore::PreferenceStore(std::filesystem::path storeFile, FileOperations& fileOperations)
    : file(std::move(storeFile)), files(&fileOperations), lock(StoreLock::Take(*files, LockFileOf(file))) {
    ActOnLock();
    Load();
}

void PreferenceStore::ActOnLock() {
    switch (lock.GetState()) {
    case StoreLock::State::Held:
        // Done only under the lock: without it, a temporary file may belong to a save that another
        // copy is in the middle of.
        RemoveLeftoverTemporaries(*files, file);
        return;
    case StoreLock::State::HeldByAnother:
        ReportError("another copy is running with this data folder (" + QuotedPath(FolderOf(file)) +
                    "); this run saves nothing to " + QuotedPath(file));
        return;
    case StoreLock::State::Unavailable:
        ReportError("cannot lock the data folder " + QuotedPath(FolderOf(file)) + " (" + lock.Problem() +
                    "); this run saves nothing to " + QuotedPath(file));
        return;
    }
}

void PreferenceStore::Load() {
    RegularFileRead read = ReadRegularFile(*files, file, maxFileSize);
    switch (read.outcome) {
    case RegularFileRead::Outcome::Missing:
        return;
    case RegularFileRead::Outcome::Refused:
        // What cannot be read could hold progress: it is never replaced.
        ReportError("cannot read " + QuotedPath(file) + " (" + read.why +
                    "); it is kept as it is, and this run starts with defaults and saves no settings");
        leaveFileAlone = true;
        return;
    case RegularFileRead::Outcome::Read:
        try {
            // The assignment happens only when the whole text parsed, so a damaged file leaves
            // entries empty rather than half filled.
            entries = ParseEntries(read.text);
        } catch (const nlohmann::json::parse_error& problem) {
            // The parser quotes what it read last, which can be any length of anything.
            SetAsideDamagedFile(Excerpt(problem.what(), LongExcerptCharacters));
        } catch (const std::exception& problem) {
            SetAsideDamagedFile(problem.what());
        }
        return;
    }
}

// Reached only from Load, while leaveFileAlone is still false, so Saves() here depends on the lock
// alone. After a successful move the flag stays false and the next set creates a fresh file.
void PreferenceStore::SetAsideDamagedFile(std::string_view problem) {
    const std::string damaged = QuotedPath(file) + " is damaged (" + std::string(problem) + "); ";
    // Only the folder's writer may move it: another copy of the game may be reading it.
    if (!Saves()) {
        ReportError(damaged + "it is kept as it is; starting empty");
        return;
    }
    const fs::path aside = FreeDamagedName(file);
    // Rename gives 0 on success and otherwise an errno value, which strerror puts into words.
    if (const int error = files->Rename(file, aside)) {
        // Saving would overwrite the only copy of what was damaged.
        ReportError(damaged + "could not move it to " + QuotedPath(aside) + ": " + std::strerror(error) +
                    "; it is kept as it is, and this run starts empty and saves no settings");
        leaveFileAlone = true;
        return;
    }
    ReportError(damaged + "moved it to " + QuotedPath(aside) + "; starting empty");
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* value = Find(key);
    // get_if yields null when the key holds the other type, so a string stored under the key gives
    // defaultValue just as a missing key does.
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, ToValidUtf8(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// Changes memory before the disk, so a failed save still leaves the new value readable. Setting an
// equal value is not skipped: it saves and notifies as well.
void PreferenceStore::Set(std::string_view key, Value value) {
    const auto [entry, inserted] = entries.insert_or_assign(ToValidUtf8(key), std::move(value));
    const bool saved = Save();
    if (changeObserver) {
        // Passes the key and value as stored, after any UTF-8 replacement, which may differ from
        // what the caller gave.
        changeObserver(entry->first, entry->second, saved);
    }
}

bool PreferenceStore::Save() {
    if (!Saves()) {
        return false;
    }
    const auto problem = ReplaceFile(*files, file, Serialize(entries), temporarySerial);
    if (!problem) {
        // Clearing the flag on success lets a later failure be reported again: fail, fail,
        // succeed, fail gives two reports.
        failureReported = false;
        return true;
    }
    // A failure that goes on (a full disk) is said once, not on every set until it ends.
    if (!std::exchange(failureReported, true)) {
        ReportError("could not save " + QuotedPath(file) + " (" + *problem +
                    "); the settings are kept for this run");
    }
    return false;
}

// The key goes through the same conversion as in Set; otherwise a value stored under a key with
// invalid bytes could not be found again. Two keys that differ only in such bytes can therefore
// share one entry. The result points into entries and is null for an unknown key.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto entry = entries.find(ToValidUtf8(key));
    return entry == entries.end() ? nullptr : &entry->second;
}

} // namespace Engine
