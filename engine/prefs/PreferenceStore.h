#pragma once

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
// in both. Any other file content counts as damaged: the file is renamed to "<file>.damaged" (or
// "<file>.damaged.1", ".2", ... when that name is taken), one line on stderr says so, and the store
// starts empty. A missing file is an empty store.
//
// Text: keys and string values are UTF-8. Each byte that does not belong to a valid UTF-8 sequence
// is replaced by U+FFFD when the text enters the store (setters, and key lookups alike), so the
// value in memory is exactly what a later load reads back and such bytes can never damage the file.
//
// Saving: every setter writes "<file>.tmp" beside the file, flushes it to disk, renames it over the
// file and flushes the folder, creating the folder first when needed. A crash at any point leaves
// either the old or the new file, never a mix. A failed save keeps the value in memory and prints
// one line on stderr naming the file and the OS error; nothing is thrown.
//
// Reading a key stored with the other type returns the caller's default; setting a key replaces
// both its value and its type.
class PreferenceStore {
public:
    using Value = std::variant<int32_t, std::string>;
    using Entries = std::map<std::string, Value>;
    using ChangeObserver = std::function<void(std::string_view key, const Value& value)>;

    explicit PreferenceStore(std::filesystem::path file);
    // One store owns its file: a copy would overwrite the original's saves with its own.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;
    ~PreferenceStore() = default;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    void SetInt(std::string_view key, int32_t value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    const std::filesystem::path& File() const { return file; }

    // Called after each set, once the value is in memory and the save has been attempted.
    void SetChangeObserver(ChangeObserver observer) { changeObserver = std::move(observer); }

private:
    void Load();
    void SetAsideDamagedFile(std::string_view problem) const;
    void Set(std::string_view key, Value value);
    void Save() const;
    const Value* Find(std::string_view key) const;

    std::filesystem::path file;
    Entries entries;
    ChangeObserver changeObserver;
};

} // namespace Engine
