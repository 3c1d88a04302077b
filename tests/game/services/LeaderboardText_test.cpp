// Reading the board's text: best first, cut to the limit, a bad line skipped, names matched
// exactly.
#include "game/services/LeaderboardText.h"

#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAreArray;

// Turns entries into plain pairs, which the matchers can compare and print.
std::vector<std::pair<std::string, int>> Entries(const std::vector<LeaderboardData>& board) {
    std::vector<std::pair<std::string, int>> entries;
    for (const LeaderboardData& entry : board) {
        entries.emplace_back(entry.Username(), entry.Level());
    }
    return entries;
}

// The board lists the expected entries in order, best level first, and not in the order of the
// text.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, int>> board;
};

class ParseLeaderboardTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLeaderboardTest, DeliversTheGoodLinesBestFirst) {
    // The limit is above the number of lines in each case, so nothing is missing because of the
    // cut.
    EXPECT_THAT(Entries(ParseLeaderboard(GetParam().text, 100)), ElementsAreArray(GetParam().board));
}

// A level must be a whole int, give or take blanks around it and one leading plus: 2147483647 is
// taken, while 2147483648 drops its line instead of wrapping round. The garbage text is built with
// an explicit length of 28 because it contains a zero byte, where a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLeaderboardTest,
    ::testing::Values(
        ParseCase{"FurtherFieldsAreIgnored", "Anna|12\nBen|15|x", {{"Ben", 15}, {"Anna", 12}}},
        ParseCase{"EmptyLinesAreDropped", "\n\nAnna|3|0||date|0\n\n", {{"Anna", 3}}},
        ParseCase{"EmptyIsAnEmptyBoard", "", {}}, ParseCase{"AnEmptyNameIsAName", "|4", {{"", 4}}},
        ParseCase{"ABadLineCostsOnlyItself",
                  "Anna|12\nNoLevel\nCleo|x7\nDan|2147483648\nEve|-2147483649\nFay|\nGus|5 5\nHal|6x\nBen|15",
                  {{"Ben", 15}, {"Anna", 12}}},
        ParseCase{"BlanksAroundALevelAndALeadingPlusAreTaken",
                  "Gus| 7\nHal|+8\r\nIvy|9 \r\nJo|\t10\t|x\r\nKim|+-3\nLea|+\nMo| \r\nNed|- 4\nOla|++5",
                  {{"Jo", 10}, {"Ivy", 9}, {"Hal", 8}, {"Gus", 7}}},
        ParseCase{"TheWholeRangeParses",
                  "Min|-2147483648\nMax|2147483647",
                  {{"Max", 2147483647}, {"Min", -2147483648}}},
        ParseCase{"GarbageIsNoBoard", std::string("\x01\xff<html>|\n|||\nAnna\n\0zz|x12|\n", 28), {}}),
    [](const ::testing::TestParamInfo<ParseCase>& each) { return std::string(each.param.name); });

// Each level comes once only if count shares no factor with 7. With 250, entry 36 wraps round: 252
// becomes level 2. A count of 14 would give just levels 0 and 7.
std::string ManyEntries(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Levels out of order: 0, 7, 14, … modulo 250 covers every level once.
        const int level = (i * 7) % count;
        text += "P" + std::to_string(level) + "|" + std::to_string(level) + "\n";
    }
    return text;
}

TEST(ParseLeaderboardCutTest, KeepsTheHighestLevelsUpToTheLimitOrAllForMinusOne) {
    const std::string text = ManyEntries(250);
    const std::vector<LeaderboardData> top = ParseLeaderboard(text, 100);
    ASSERT_EQ(top.size(), 100u);
    for (std::size_t i = 0; i < top.size(); ++i) {
        // The highest level is 249, so the hundred kept run from 249 down to 150 without a gap.
        EXPECT_EQ(top[i].Level(), 249 - static_cast<int>(i));
    }
    EXPECT_EQ(ParseLeaderboard(text, -1).size(), 250u);
    // Zero is a real limit that keeps nothing; only the -1 above is tested as keeping all.
    EXPECT_EQ(ParseLeaderboard(text, 0).size(), 0u);
    EXPECT_EQ(ParseLeaderboard("A|1\nB|2", 100).size(), 2u) << "fewer than the limit: all";
}

// Ann would match as a prefix and 12 as a later field, so both must fail.
TEST(LeaderboardHasNameTest, MatchesTheFirstFieldExactly) {
    const std::string text = "Anna|12\nBen|15|x\n\nBig Al|3";
    EXPECT_TRUE(LeaderboardHasName(text, "Anna"));
    EXPECT_TRUE(LeaderboardHasName(text, "Big Al"));
    EXPECT_FALSE(LeaderboardHasName(text, "anna"));
    EXPECT_FALSE(LeaderboardHasName(text, "Ann"));
    EXPECT_FALSE(LeaderboardHasName(text, "12"));
    EXPECT_FALSE(LeaderboardHasName("", "Anna"));
}

TEST(LeaderboardDataComparerTest, PutsTheHigherLevelFirst) {
    LeaderboardData low;
    low.SetLevel(3);
    LeaderboardData high;
    high.SetLevel(9);
    const LeaderboardDataComparer comparer;
    // A positive result puts the first argument after the second, which is how the higher level
    // comes first.
    EXPECT_EQ(comparer.Compare(low, high), 1);
    EXPECT_EQ(comparer.Compare(high, low), -1);
    EXPECT_EQ(comparer.Compare(low, low), 0);
    EXPECT_EQ(LeaderboardData().Level(), 0);
    EXPECT_EQ(LeaderboardData().Username(), "");
}

// The check's debug line goes to the debug log only, each name in it short and escaped.
TEST(LeaderboardHasNameTest, WritesItsDebugLineOnlyWithTheDebugLogOn) {
    const std::string board = "\x1b]0;owned\x07|3\n\x1b[2J" + std::string(100'000, 'n') + "|2\nAnna|1\n";
    // Captures stderr around a single lookup and hands back just what that lookup wrote.
    const auto linesWritten = [&board] {
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(LeaderboardHasName(board, "Anna"));
        return ::testing::internal::GetCapturedStderr();
    };
    {
        // Kept and put back around the unset.
        const ScopedEnvironment quiet("VELMORA_DEBUG", "");
        unsetenv("VELMORA_DEBUG");
        EXPECT_EQ(linesWritten(), "");
    }
    const ScopedEnvironment debugging("VELMORA_DEBUG", "1");
    // One line for each entry read up to the match, with the board's name and then the name
    // sought. Control bytes appear as escapes, and the long name is cut after 80 of its own
    // characters: the escape byte, the three after it and 76 letters.
    EXPECT_EQ(linesWritten(), "velmora: \\x1b]0;owned\\x07 Anna\n"
                              "velmora: \\x1b[2J" +
                                  std::string(76, 'n') +
                                  "… Anna\n"
                                  "velmora: Anna Anna\n");
}

} // namespace
} // namespace Velmora::Testing
