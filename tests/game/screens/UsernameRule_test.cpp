// The leaderboard name rule, on the text as typed, and the trim before the name is looked up.
#include "game/screens/UsernameRule.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

struct NameCase {
    std::string typed;
    bool accepted;
};

TEST(UsernameRuleTest, TakesTwoOrMoreFromTheLetterRangeDotsAndInnerSpaces) {
    // The rule of every stored name holds too: no control character (a tab is one), and no
    // more characters than a name has.
    const NameCase cases[] = {
        {"Al", true},
        {"A", false},
        {"1Al", false},
        {"Al2", false},
        {"Al Bo", true},
        {"Al.Bo", true},
        {"_al", true},
        {"[]^`\\", true},
        {"Al ", true},
        {" Al", false},
        {"Al|Bo", false},
        {"Al\nBo", false},
        {"Al\r", false},
        {"Al\tBo", false},
        {"", false},
        {".Al", false},
        {"Ren\xc3\xa9", false},
        {"Al-Bo", false},
        {"{Al", false},
        {"Al}", false},
        {"Al\vBo", false},
        {std::string(16, 'A'), true},
        {std::string(17, 'A'), false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsAcceptedUsername(c.typed), c.accepted) << '"' << c.typed << '"';
    }
}

TEST(UsernameRuleTest, TrimsWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace("Al "), "Al");
    EXPECT_EQ(TrimWhiteSpace("\t Al Bo \n"), "Al Bo");
    // With no other character to stop at, the trim must consume the whole text and still return an
    // empty string.
    EXPECT_EQ(TrimWhiteSpace("   "), "");
    EXPECT_EQ(TrimWhiteSpace("Al"), "Al");
}

} // namespace
} // namespace Velmora::Testing
