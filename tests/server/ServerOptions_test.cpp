// velmora-leaderboard's command line, and the date its board lines carry.
#include "server/leaderboard/PipeText.h"
#include "server/leaderboard/ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Board {
namespace {

// Puts the program's name in front, as argv[0], since a real command line has it there. The list
// is taken by value so that data() gives the writable pointers argv needs, valid until the call
// returns.
ParsedOptions Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "velmora-leaderboard");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return ParseServerOptions(static_cast<int>(argv.size()), argv.data());
}

// The brackets around an IPv6 address are not part of the host, boards keep the order they were
// given in, and 1.5 seconds become 1500 ms.
TEST(ServerOptionsTest, ReadsWhereToListenTheDatabaseAndTheBoards) {
    const ParsedOptions parsed = Parse({"--listen", "[::1]:9000", "--database", "boards.db", "--board",
                                        "a:W1:R1", "--board", "b:W2:R2", "--shortest-level-seconds", "1.5"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->host, "::1");
    EXPECT_EQ(parsed.options->port, 9000);
    EXPECT_EQ(parsed.options->database, "boards.db");
    ASSERT_EQ(parsed.options->settings.boards.size(), 2u);
    EXPECT_EQ(parsed.options->settings.boards[1].name, "b");
    EXPECT_EQ(parsed.options->settings.boards[1].writeCode, "W2");
    EXPECT_EQ(parsed.options->settings.boards[1].readCode, "R2");
    EXPECT_EQ(parsed.options->settings.rule.shortestLevel.count(), 1500);
}

TEST(ServerOptionsTest, RefusesBoardsAndAddressesItCannotServe) {
    // One fault a row: no port, a port above 65535, no read code, an empty write code, one code
    // for both uses, a board name given twice, one board's read code as another's write code, no
    // database, no board.
    const std::vector<std::vector<std::string>> refused = {
        {"--database", "x.db", "--board", "a:W:R", "--listen", "localhost"},
        {"--database", "x.db", "--board", "a:W:R", "--listen", "localhost:70000"},
        {"--database", "x.db", "--board", "a:W"},
        {"--database", "x.db", "--board", "a::R"},
        {"--database", "x.db", "--board", "a:C:C"},
        {"--database", "x.db", "--board", "a:W:R", "--board", "a:V:S"},
        {"--database", "x.db", "--board", "a:W:R", "--board", "b:R:S"},
        {"--board", "a:W:R"},
        {"--database", "x.db"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        const ParsedOptions parsed = Parse(arguments);
        EXPECT_FALSE(parsed.options) << arguments.back();
        EXPECT_NE(parsed.exitStatus, 0) << arguments.back();
    }
}

// The first moment is 8:00 AM. Four hours and 61 seconds later the noon hour is written as 12 PM,
// eight hours earlier midnight is 12 AM, and the last case's 999 ms are dropped, not rounded up.
TEST(PipeDateTest, WritesTheTwelveHourClockInUtc) {
    EXPECT_EQ(PipeDate(1'800'000'000'000), "1/15/2027 8:00:00 AM");
    EXPECT_EQ(PipeDate(1'800'000'000'000 + 4 * 3600'000 + 61'000), "1/15/2027 12:01:01 PM");
    EXPECT_EQ(PipeDate(1'799'971'200'000), "1/15/2027 12:00:00 AM");
    EXPECT_EQ(PipeDate(1'800'000'000'000 + 15 * 3600'000 + 59 * 60'000 + 59'999), "1/15/2027 11:59:59 PM");
}

} // namespace
} // namespace Velmora::Board
