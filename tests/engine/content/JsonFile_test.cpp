#include "engine/content/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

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
    EXPECT_NO_THROW(JsonFile::Parse("{\"b\": {\"b\": 1}, \"c\": [{\"b\": 1}, {\"b\": 2}]}", "f.json"));
}

TEST(JsonFileTest, MissingFileAndNonObjectTopLevelAreNamed) {
    EXPECT_THAT([] { JsonFile::Load("/nonexistent/velmora/levels.json"); },
                ThrowsMessage<ContentError>(StrEq("/nonexistent/velmora/levels.json: no such file")));
    const JsonFile list = JsonFile::Parse("[1]", "f.json");
    EXPECT_THAT([&] { list.Root(); }, ThrowsMessage<ContentError>(StrEq(
                                          "f.json: expected a JSON object at the top level, got an array")));
}

TEST(JsonFileTest, WholeNumbersMustFitInt32) {
    struct Case {
        std::string_view number;
        bool fits;
    };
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
