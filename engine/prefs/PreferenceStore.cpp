#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

namespace fs = std::filesystem;
using Entries = PreferenceStore::Entries;

constexpr std::string_view intsMember = "ints";
constexpr std::string_view stringsMember = "strings";
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The well-formed UTF-8 byte sequences: the lead byte range decides the length and which range
// the second byte must fall in (this excludes overlong forms, surrogates and values past
// U+10FFFF); any further byte is 0x80...0xBF.
struct LeadByteRule {
    unsigned char firstLead;
    unsigned char lastLead;
    size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

constexpr LeadByteRule leadByteRules[] = {
    {0x00, 0x7F, 1, 0x00, 0x00}, {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Length of the well-formed sequence that text starts with, or 0 when it starts with none.
size_t ValidSequenceLength(std::string_view text) {
    const auto byteAt = [text](size_t index) {
        return static_cast<unsigned char>(text[index]);
    };
    for (const LeadByteRule& rule : leadByteRules) {
        if (byteAt(0) < rule.firstLead || byteAt(0) > rule.lastLead) {
            continue;
        }
        if (rule.length == 1) {
            return 1;
        }
        if (text.size() < rule.length || byteAt(1) < rule.secondMin || byteAt(1) > rule.secondMax) {
            return 0;
        }
        for (size_t index = 2; index < rule.length; ++index) {
            if (byteAt(index) < 0x80 || byteAt(index) > 0xBF) {
                return 0;
            }
        }
        return rule.length;
    }
    return 0;
}

std::string ToValidUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const size_t length = ValidSequenceLength(text);
        result += length == 0 ? replacementCharacter : text.substr(0, length);
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return result;
}

// A key as a JSON string literal, so that a message about it stays on one line.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

std::string OsError(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (IsOpen()) {
            ::close(fd);
        }
    }

    bool IsOpen() const { return fd >= 0; }
    int Get() const { return fd; }
    // Closes now so that the caller sees the result; the destructor has nothing left to do.
    int Close() { return ::close(std::exchange(fd, -1)); }

private:
    int fd;
};

// Reads the whole file into text; returns 0 or the OS error number.
int ReadWholeFile(const fs::path& path, std::string& text) {
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen()) {
        return errno;
    }
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(in.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return 0;
        }
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

std::optional<std::string> WriteAndFlush(const fs::path& path, std::string_view text) {
    FileDescriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.IsOpen()) {
        return OsError("creating the temporary file");
    }
    while (!text.empty()) {
        const ssize_t count = ::write(out.Get(), text.data(), text.size());
        if (count >= 0) {
            text.remove_prefix(static_cast<size_t>(count));
        } else if (errno != EINTR) {
            return OsError("writing the temporary file");
        }
    }
    if (::fsync(out.Get()) != 0) {
        return OsError("flushing the temporary file");
    }
    if (out.Close() != 0) {
        return OsError("closing the temporary file");
    }
    return std::nullopt;
}

std::optional<std::string> FlushFolder(const fs::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) {
        return OsError("opening the folder");
    }
    // Some file systems cannot flush a folder at all and say so with EINVAL; the rename is done.
    if (::fsync(directory.Get()) != 0 && errno != EINVAL) {
        return OsError("flushing the folder");
    }
    return std::nullopt;
}

// Replaces file with text so that a crash leaves either the old or the new content. Returns the
// step that failed with its OS error, or nothing.
std::optional<std::string> ReplaceFile(const fs::path& file, std::string_view text) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        return "creating the folder: " + folderError.message();
    }
    fs::path temporary = file;
    temporary += ".tmp";
    std::optional<std::string> problem = WriteAndFlush(temporary, text);
    if (!problem && ::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = OsError("renaming the temporary file over it");
    }
    if (problem) {
        ::unlink(temporary.c_str());
        return problem;
    }
    return FlushFolder(folder);
}

int32_t IntFrom(const std::string& key, const nlohmann::json& value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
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
            if (!entries.emplace(key, std::move(parsed)).second) {
                throw std::runtime_error("key " + Quoted(key) +
                                         " is stored both as an integer and as a string");
            }
        }
    }
    return entries;
}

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
    for (int number = 1; fs::exists(fs::symlink_status(candidate, ignored)); ++number) {
        candidate = base;
        candidate += "." + std::to_string(number);
    }
    return candidate;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path storeFile) : file(std::move(storeFile)) {
    Load();
}

void PreferenceStore::Load() {
    std::string text;
    const int readError = ReadWholeFile(file, text);
    // A missing file, or a folder on its path that is a plain file, means nothing was saved yet.
    if (readError == ENOENT || readError == ENOTDIR) {
        return;
    }
    if (readError != 0) {
        std::cerr << "PreferenceStore: could not read " << file << ": " << std::strerror(readError)
                  << "; starting empty\n";
        return;
    }
    try {
        entries = ParseEntries(text);
    } catch (const std::exception& problem) {
        SetAsideDamagedFile(problem.what());
    }
}

void PreferenceStore::SetAsideDamagedFile(std::string_view problem) const {
    const fs::path aside = FreeDamagedName(file);
    std::error_code renameError;
    fs::rename(file, aside, renameError);
    std::cerr << "PreferenceStore: " << file << " is damaged (" << problem << "); ";
    if (renameError) {
        std::cerr << "could not move it to " << aside << ": " << renameError.message();
    } else {
        std::cerr << "moved it to " << aside;
    }
    std::cerr << "; starting empty\n";
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* value = Find(key);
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

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto [entry, inserted] = entries.insert_or_assign(ToValidUtf8(key), std::move(value));
    Save();
    if (changeObserver) {
        changeObserver(entry->first, entry->second);
    }
}

void PreferenceStore::Save() const {
    if (const auto problem = ReplaceFile(file, Serialize(entries))) {
        std::cerr << "PreferenceStore: could not save " << file << " (" << *problem << ")\n";
    }
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto entry = entries.find(ToValidUtf8(key));
    return entry == entries.end() ? nullptr : &entry->second;
}

} // namespace Engine
