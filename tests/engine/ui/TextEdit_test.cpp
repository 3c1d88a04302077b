/*
 * Checks the editing of a UTF-8 string whose caret is a byte offset: insertion through a table of
 * cases, then erasing and moving by whole characters. Text and caret are passed together and
 * compared after the calls.
 */
#include "engine/ui/TextEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

struct InsertCase {
    std::string name;
    std::string text;
    size_t caret;
    std::string typed;
    // Counts characters, not bytes: two é fill four bytes, yet a limit of 3 still lets one letter
    // in.
    size_t maxCharacters;
    std::string expected;
    size_t expectedCaret;
};

class Inserting : public ::testing::TestWithParam<InsertCase> {};

TEST_P(Inserting, PutsTheTypingAtTheCaret) {
    const InsertCase& c = GetParam();
    std::string text = c.text;
    size_t caret = c.caret;
    InsertAtCaret(text, caret, c.typed, c.maxCharacters);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(caret, c.expectedCaret);
}

// The byte 0xFF is not valid UTF-8 and turns into the three-byte U+FFFD, so that caret ends at 1 +
// 3 = 4.
INSTANTIATE_TEST_SUITE_P(
    Typing, Inserting,
    ::testing::Values(InsertCase{"AtTheEnd", "ab", 2, "cd", 10, "abcd", 4},
                      InsertCase{"InTheMiddle", "ad", 1, "bc", 10, "abcd", 3},
                      InsertCase{"StopsAtTheLimitInCharacters", "\xC3\xA9\xC3\xA9", 4, "xyz", 3,
                                 "\xC3\xA9\xC3\xA9x", 5},
                      InsertCase{"AtTheLimitTakesNothing", "abc", 1, "x", 3, "abc", 1},
                      InsertCase{"ControlCharactersAreDropped", "", 0, "a\nb\tc\x7F", 10, "abc", 3},
                      InsertCase{"BrokenBytesBecomeReplacements", "", 0, "a\xFF", 10, "a\xEF\xBF\xBD", 4}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(TextEdit, BackspaceRemovesOneWholeCharacter) {
    // Characters of one, four and two bytes, so the caret goes from 7 to 5 to 1.
    std::string text = "a\xF0\x9F\x8E\xB2\xC3\xA9";
    size_t caret = text.size();
    EraseBeforeCaret(text, caret);
    EXPECT_EQ(text, "a\xF0\x9F\x8E\xB2");
    EraseBeforeCaret(text, caret);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(caret, 1u);
    // At offset 0 there is nothing in front to erase.
    caret = 0;
    EraseBeforeCaret(text, caret);
    EXPECT_EQ(text, "a");
}

TEST(TextEdit, TheCaretMovesByCharactersAndStopsAtTheEnds) {
    const std::string text = "\xC3\xA9z";
    size_t caret = 0;
    CaretLeft(text, caret);
    EXPECT_EQ(caret, 0u);
    CaretRight(text, caret);
    EXPECT_EQ(caret, 2u);
    CaretRight(text, caret);
    CaretRight(text, caret);
    EXPECT_EQ(caret, 3u);
    CaretLeft(text, caret);
    EXPECT_EQ(caret, 2u);
}

} // namespace
} // namespace Engine
