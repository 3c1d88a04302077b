#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine::Testing {

inline void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives an empty string both for an empty file and for one that cannot be opened.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Extends the last name instead of adding a child: "prefs.json" with ".damaged" becomes
// "prefs.json.damaged".
inline std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Counts newlines, so a last line without one is left out: "a\nb" gives 1.
inline size_t LineCount(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The integer that a store opened beside one that holds the folder reads from the file. That
// store says once that another copy is running, which the test expects.
inline int32_t IntReadBeside(const std::filesystem::path& file, std::string_view key) {
    ExpectedErrors said;
    const int32_t value = PreferenceStore(file).GetInt(key, 0);
    const std::string lines = said.Take();
#ifdef __EMSCRIPTEN__
    // The browser build's file system has no locks: the second store cannot see the first.
    EXPECT_EQ(lines, "");
#else
    EXPECT_THAT(lines, testing::StartsWith("velmora: error: another copy is running with this data folder"));
    EXPECT_EQ(LineCount(lines), 1u) << lines;
#endif
    return value;
}

// A fresh folder for each test, removed with everything in it afterwards; the store's file is
// "prefs.json" in it.
class StoreFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-prefs-XXXXXX").string();
        // Writes the chosen name over the X's, so pattern is the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "prefs.json";
    }

    void TearDown() override {
        // With an error code, remove_all reports a failed removal here instead of throwing during
        // teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::vector<std::string> FolderContents() const { return FolderContents(folder); }

    static std::vector<std::string> FolderContents(const std::filesystem::path& someFolder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(someFolder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no promised order; sorting lets tests compare with a literal
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

} // namespace Engine::Testing
