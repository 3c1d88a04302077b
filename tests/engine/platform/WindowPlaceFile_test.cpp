// The window's kept place: what is written is read back, nothing is there at first, and a
// damaged file is ignored with one warning naming it and what is wrong.
#include "engine/platform/WindowPlaceFile.h"

#include "tests/support/ExpectedErrors.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {
namespace {

using ::testing::HasSubstr;

// Gives each test its own temporary folder and a path in it for the kept file.
class WindowPlaceFileTest : public ::testing::Test {
protected:
    const Velmora::Testing::IngameTempDir data;
    // Built from the member above, so the two must keep their order: members are initialised as
    // they are declared.
    const std::filesystem::path file = data.Path() / "velmora" / "window.json";
};

TEST_F(WindowPlaceFileTest, APlaceWrittenIsReadBackAndThereIsNoneAtFirst) {
    WindowPlaceFile kept(file);
    EXPECT_FALSE(kept.Read());
    kept.Write({.corner = {-300, 40}, .width = 360, .height = 640});
    // A second object does the reading, so the values must have come from the file and not from
    // anything the first one remembers.
    const std::optional<WindowPlace> place = WindowPlaceFile(file).Read();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->corner.x, -300);
    EXPECT_EQ(place->corner.y, 40);
    EXPECT_EQ(place->width, 360);
    EXPECT_EQ(place->height, 640);
}

struct Damage {
    const char* text;
    // A part of the expected warning, not its whole text.
    const char* why;
};

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DamagedWindowPlaceTest : public WindowPlaceFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedWindowPlaceTest, IsIgnoredWithOneWarningNamingTheFileAndTheFault) {
    // An ofstream makes no folders, so the parent must be there before the damaged text is
    // written.
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(file) << GetParam().text;
    Testing::ExpectedErrors expected;
    EXPECT_FALSE(WindowPlaceFile(file).Read());
    const std::string said = expected.Take();
    // One newline in all that was said means one warning line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, HasSubstr("warning: "));
    EXPECT_THAT(said, HasSubstr(file.string()));
    EXPECT_THAT(said, HasSubstr(GetParam().why));
}

// The cases go from text cut off in the middle of a key, through valid JSON that is no object, to
// an object with a field missing, of the wrong type or out of range.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedWindowPlaceTest,
                         ::testing::Values(Damage{"{\"x\": 1, \"y\": 2, \"wid", "not a JSON object"},
                                           Damage{"[1, 2, 3, 4]", "not a JSON object"},
                                           Damage{R"({"x": 1, "y": 2, "width": 360})", "\"height\" must be"},
                                           Damage{R"({"x": "1", "y": 2, "width": 360, "height": 640})",
                                                  "\"x\" must be a whole number"},
                                           Damage{R"({"x": 1, "y": 2, "width": 0, "height": 640})",
                                                  "\"width\" must be from 1"}));

} // namespace
} // namespace Engine
