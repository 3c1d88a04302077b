/*
 * Checks that FitWithEllipsis leaves a fitting text alone and otherwise cuts it to whole
 * characters and an ellipsis. With the fake font the ellipsis advances like any other character,
 * so a box holds its width / 20 characters, rounded down.
 */
#include "engine/ui/TextEllipsis.h"

#include "tests/engine/ui/FakeFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Engine {
namespace {

using Testing::FakeFont;

struct EllipsisCase {
    const char* name;
    const char* text;
    float width; // at 40 pixels every character of the fake font advances 20
    const char* fitted;
};

class TextEllipsisTest : public ::testing::TestWithParam<EllipsisCase> {
protected:
    static FontSet Fonts() {
        FontSet fonts;
        fonts.Set(FontRole::Label, std::make_unique<FakeFont>());
        return fonts;
    }

    GlyphCache glyphs{Fonts()};
};

TEST_P(TextEllipsisTest, CutsTheTextToItsBoxInWholeCharacters) {
    TextRun run;
    run.text = GetParam().text;
    run.pixelSize = 40.0f;
    run.box = {{10.0f, 0.0f}, {10.0f + GetParam().width, 60.0f}};
    // Starts filled, so that a result appended to the old text, or not written for the empty text,
    // would show.
    std::string fitted = "left over";
    FitWithEllipsis(run, glyphs, fitted);
    EXPECT_EQ(fitted, GetParam().fitted);
    EXPECT_LE(LineAdvance(fitted, run.font, run.pixelSize, glyphs), GetParam().width);
}

// In 130 there is room for six advances: five letters and the ellipsis, 120 wide. In 120 the cut
// would leave "ab" and three blanks, which go as well. In 70 two characters of two bytes each
// stay, with the ellipsis 60 wide.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEllipsisTest,
    ::testing::Values(EllipsisCase{"FitsExactly", "abcde", 100.0f, "abcde"},
                      EllipsisCase{"Empty", "", 0.0f, ""},
                      EllipsisCase{"OneOver", "abcdef", 100.0f, "abcd\xE2\x80\xA6"},
                      EllipsisCase{"LongName", "WWWWWWWWWWWWWWWW", 130.0f, "WWWWW\xE2\x80\xA6"},
                      EllipsisCase{"BlanksBeforeTheCutGo", "ab   cdefg", 120.0f, "ab\xE2\x80\xA6"},
                      EllipsisCase{"MultiByteCharactersStayWhole",
                                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 70.0f,
                                   "\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
                      EllipsisCase{"RoomForTheEllipsisAlone", "abcdef", 30.0f, "\xE2\x80\xA6"}),
    [](const ::testing::TestParamInfo<EllipsisCase>& each) { return std::string(each.param.name); });

} // namespace
} // namespace Engine
