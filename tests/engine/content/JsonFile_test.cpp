/*
 * Feeds JSON text and odd files to JsonFile and checks both the values read and the exact wording
 * of each refusal. Faults surface at three stages: Load refuses what cannot be a content file,
 * Parse refuses broken text by line and column, and reads through a JsonRecord refuse unsuitable
 * values by their field path. A JsonFile is therefore kept in a local variable while its root
 * record is in use. Reads that find no such field leave the target as it was, which lets one test
 * ask for fields that its text lacks.
 */
#include "engine/content/JsonFile.h"

#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Wraps the parse in a callable, as ThrowsMessage needs one to run. Only a view is captured, so
// the text must outlive the call.
auto Parsing(std::string_view text) {
    return [text] {
        JsonFile::Parse(text, "f.json");
    };
}

TEST(JsonFileTest, MalformedJsonNamesFileLineAndColumn) {
    struct Case {
        std::string_view text;
        std::string_view expectedPrefix;
    };
    // Positions count from 1 and point at the offending character. In the first case that is the 2
    // in column 7 of the third line; text that breaks off is reported one column past its end, so
    // seven characters give column 8.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "f.json:3:7: "},
        {"", "f.json:1:1: "},
        {"{\"a\": 1", "f.json:1:8: "},
        {"[1, 2,\n\n]", "f.json:3:1: "},
        // Columns count characters, not bytes: "é" and "ü" take two bytes each.
        {"{\"é\": 1,\n \"ü\": 2,, }", "f.json:2:9: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(Parsing(c.text), ThrowsMessage<ContentError>(StartsWith(std::string(c.expectedPrefix))));
    }
    EXPECT_THAT(Parsing("{\"a\" 1}"), ThrowsMessage<ContentError>(HasSubstr("expected ':'")));
}

TEST(JsonFileTest, FieldNamedTwiceInOneRecordIsRefused) {
    EXPECT_THAT(
        Parsing("{\"a\": {\"b\": 1, \"c\": 2, \"b\": 3}}"),
        ThrowsMessage<ContentError>(HasSubstr("f.json: the field \"b\" appears twice in one record")));
    // Names need to be unique only within one record: a nested record or a neighbour in a list may
    // use the same one again.
    EXPECT_NO_THROW(JsonFile::Parse("{\"b\": {\"b\": 1}, \"c\": [{\"b\": 1}, {\"b\": 2}]}", "f.json"));
}

TEST(JsonFileTest, MissingFileAndNonObjectTopLevelAreNamed) {
    EXPECT_THAT([] { JsonFile::Load("/nonexistent/velmora/levels.json"); },
                ThrowsMessage<ContentError>(StrEq("/nonexistent/velmora/levels.json: no such file")));
    const JsonFile list = JsonFile::Parse("[1]", "f.json");
    // A list parses without complaint; the demand for an object is made only when the root record
    // is asked for.
    EXPECT_THAT([&] { list.Root(); }, ThrowsMessage<ContentError>(StrEq(
                                          "f.json: expected a JSON object at the top level, got an array")));
}

TEST(JsonFileTest, WhatStandsWhereAFileWasExpectedIsNamed) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> make;
        std::string why;
    };
    const Case cases[] = {
        {"folder",
         [](const fs::path& folder) {
             fs::create_directory(folder / "levels.json");
             return folder / "levels.json";
         },
         "is a folder, not a file"},
        {"named pipe",
         [](const fs::path& folder) {
             // Opening a pipe for reading blocks until someone writes to it, so the kind of file
             // has to be found out before it is opened, or this case would hang.
             mkfifo((folder / "levels.json").c_str(), 0600);
             return folder / "levels.json";
         },
         "is a named pipe, not a regular file"},
        {"device", [](const fs::path&) { return fs::path("/dev/null"); }, "is a device, not a regular file"},
        {"link to itself",
         [](const fs::path& folder) {
             // The link's target is its own name, so following it never ends and the system gives
             // up with an error of its own.
             fs::create_symlink("levels.json", folder / "levels.json");
             return folder / "levels.json";
         },
         "cannot be read: Too many levels of symbolic links"},
        {"empty",
         [](const fs::path& folder) {
             std::ofstream(folder / "levels.json").flush();
             return folder / "levels.json";
         },
         "empty file"},
        {"blank",
         [](const fs::path& folder) {
             // Whitespace alone counts as empty too, which is clearer to a designer than a syntax
             // error at the end of the text.
             std::ofstream(folder / "levels.json") << " \n\t\r\n";
             return folder / "levels.json";
         },
         "empty file"},
        {"too large",
         [](const fs::path& folder) {
             std::ofstream(folder / "levels.json") << "{}";
             // Stretching the file to one byte above the bound tests the limit itself without
             // writing that much text.
             fs::resize_file(folder / "levels.json", LargestFileBytes + 1);
             return folder / "levels.json";
         },
         std::to_string(LargestFileBytes + 1) + " bytes, above the bound of " +
             std::to_string(LargestFileBytes) + " bytes for a content file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case lets them all use the name levels.json.
        const Velmora::Testing::IngameTempDir folder;
        const fs::path file = c.make(folder.Path());
        EXPECT_THAT([&] { JsonFile::Load(file); },
                    ThrowsMessage<ContentError>(StrEq(file.string() + ": " + c.why)));
    }
}

TEST(JsonFileTest, NumbersBeyondTheirRangeAreRefusedWhereTheyStand) {
    // The number is too large even for a double, so parsing already fails and can give the line
    // and column.
    EXPECT_THAT(Parsing("{\n  \"n\": -1e400}"),
                ThrowsMessage<ContentError>(StrEq("f.json:2:8: the number -1e400 is out of range")));
    struct Case {
        std::string_view json;
        std::string_view refusal; // empty: read fine
    };
    // These numbers fit a double, so they parse and are refused only when read, by field path. The
    // limits themselves are allowed, while half a unit beyond is not. For a position the path
    // includes the index, as in p[1].
    const Case cases[] = {
        {R"({"n": 1000000})", ""},
        {R"({"n": -1000000})", ""},
        {R"({"n": 1e40})", "f.json: n: 1e+40 is out of range for a number (-1000000 .. 1000000)"},
        {R"({"n": -1000000.5})", "f.json: n: -1000000.5 is out of range for a number (-1000000 .. 1000000)"},
        {R"({"p": [0, 2e6, 0]})",
         "f.json: p[1]: 2000000.0 is out of range for a number (-1000000 .. 1000000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonFile file = JsonFile::Parse(c.json, "f.json");
        JsonRecord root = file.Root();
        float number = 0.0f;
        Vector3 position{0.0f};
        // Each text holds only one of the two fields; the read of the other changes nothing.
        const auto read = [&] {
            root.Read("n", number);
            root.Read("p", position);
        };
        if (c.refusal.empty()) {
            EXPECT_NO_THROW(read());
        } else {
            EXPECT_THAT(read, ThrowsMessage<ContentError>(StrEq(std::string(c.refusal))));
        }
    }
}

TEST(JsonFileTest, ListsAndCountsAboveTheirBoundAreRefused) {
    const ContentBound two{2, "things"};
    const JsonFile file = JsonFile::Parse(R"({"two": [{}, {}], "three": [{}, {}, {}],
        "colours": [[0, 0, 0], [1, 1, 1], [1, 0, 0]], "count": 3})",
                                          "f.json");
    JsonRecord root = file.Root();
    // Exactly as many entries as the bound allows are accepted.
    EXPECT_EQ(root.ReadRecords("two", two).size(), 2u);
    EXPECT_THAT(
        [&] { root.ReadRecords("three", two); },
        ThrowsMessage<ContentError>(StrEq("f.json: three: 3 entries are above the bound of 2 things")));
    std::vector<Color> colours;
    EXPECT_THAT(
        [&] { root.Read("colours", colours, two); },
        ThrowsMessage<ContentError>(StrEq("f.json: colours: 3 entries are above the bound of 2 things")));
    // The count is checked before any colour is stored, so a refusal leaves no partly filled list.
    EXPECT_TRUE(colours.empty());
    // The number passed in is what counts, not the field's value in the file: the file says 3, yet
    // 2 is accepted. The name serves for the message.
    EXPECT_NO_THROW(root.RefuseAbove("count", 2, two));
    EXPECT_THAT([&] { root.RefuseAbove("count", 3, two); },
                ThrowsMessage<ContentError>(StrEq("f.json: count: 3 is above the bound of 2 things")));
}

TEST(JsonFileTest, WholeNumbersMustFitInt32) {
    struct Case {
        std::string_view number;
        bool fits;
    };
    // The first two are the ends of the int32_t range and the next two lie one step outside. The
    // last is 2^64, which does not fit a 64-bit integer either.
    const Case cases[] = {{"-2147483648", true},
                          {"2147483647", true},
                          {"2147483648", false},
                          {"-2147483649", false},
                          {"18446744073709551616", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const JsonFile file = JsonFile::Parse("{\"n\": " + std::string(c.number) + "}", "f.json");
        JsonRecord root = file.Root();
        int32_t value = 0;
        if (c.fits) {
            root.Read("n", value);
            EXPECT_EQ(std::to_string(value), c.number);
        } else {
            EXPECT_THROW(root.Read("n", value), ContentError);
            // A refused number must not be stored in wrapped or cut-off form; the target keeps its
            // old value.
            EXPECT_EQ(value, 0);
        }
    }
}

TEST(JsonFileTest, NumbersColoursAndAbsentFields) {
    const JsonFile file =
        JsonFile::Parse("{\"c\": [0.5, 0.25, 0], \"whole\": 2, \"half\": 0.5, \"text\": \"1\"}", "f.json");
    JsonRecord root = file.Root();
    Color color = Colors::Clear;
    float whole = 0.0f;
    float half = 0.0f;
    float text = 0.0f;
    int32_t untouched = 7;
    root.Read("c", color);
    // A whole number in the JSON is accepted for a float field, but the text "1" further down is
    // not converted.
    root.Read("whole", whole);
    root.Read("half", half);
    root.Read("absent", untouched);
    EXPECT_EQ(color, Color(0.5f, 0.25f, 0.0f, 1.0f)) << "alpha defaults to 1";
    EXPECT_EQ(whole, 2.0f);
    EXPECT_EQ(half, 0.5f);
    EXPECT_EQ(untouched, 7);
    EXPECT_THAT([&] { root.Read("text", text); },
                ThrowsMessage<ContentError>(StrEq("f.json: text: expected a number, got string \"1\"")));
}

} // namespace
} // namespace Engine
