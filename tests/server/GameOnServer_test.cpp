// The game binary with velmora-leaderboard as its board, on each database: headless, a preset
// name has its completed levels sent and a run that opens the leaderboard screen is served the
// board; windowed under a virtual X display, a typed name joins the board and is shown.
#include "tests/support/BoardBackends.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/LeaderboardScripts.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/WindowScript.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A board whose clock stands still while the game runs faster than a player could: the rule
// on how soon a name may climb is left to the case table.
Board::ServerSettings AnyPace() {
    Board::ServerSettings settings = BoardServerRun::Settings();
    settings.rule.shortestLevel = std::chrono::milliseconds(0);
    return settings;
}

std::filesystem::path BoardSettings(const std::filesystem::path& folder, const BoardUnderTest& board) {
    return WriteBoardSettings(folder / "deployment.json", board.BaseUrl());
}

std::string ReadBoard(const BoardUnderTest& board) {
    const std::string base = board.BaseUrl();
    httplib::Client client(base.substr(0, base.size() - 4));
    const httplib::Result answer =
        client.Get((std::string("/lb/") + DreamloDouble::ReadCode + "/pipe").c_str());
    return answer ? answer->body : "";
}

class GameOnServerTest : public ::testing::TestWithParam<BoardBackend> {
protected:
    void SetUp() override {
        if (const std::string missing = BackendMissing(GetParam()); !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        board = std::make_unique<BoardUnderTest>(GetParam(), AnyPace());
    }

    const IngameTempDir folder;
    std::unique_ptr<BoardUnderTest> board;
};

TEST_P(GameOnServerTest, APresetNameClimbsWithEachLevelAndTheScreenIsServedTheBoard) {
    const std::filesystem::path settings = BoardSettings(folder.Path(), *board);
    const std::string common = "--headless --events --seed 1 --content " + Quoted(VELMORA_CONTENT_DIR) +
                               " --settings " + Quoted(settings) + " --pref VELMORA_SAVED_USERNAME=Big\\ Al";
    const VelmoraRun play =
        RunVelmora(common + " --autoplay --frames 3200 --data-dir " + Quoted(folder.Path() / "a"), true);
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(ParseEvents(play.output, "leaderboard_submit").size(), 2u) << "two levels completed";
    EXPECT_THAT(ReadBoard(*board), StartsWith("Big Al|3|"));
    EXPECT_THAT(play.output, Not(HasSubstr(DreamloDouble::WriteCode)));

    // The title screen's leaderboard button (layout centre 965, 335), pressed once the screen
    // has come in.
    const std::filesystem::path script = folder.Path() / "open.txt";
    std::ofstream(script) << "screen 1080 1920\n90 down 965 335\n92 up 965 335\n";
    const VelmoraRun look = RunVelmora(common + " --frames 400 --input " + Quoted(script) + " --data-dir " +
                                       Quoted(folder.Path() / "b"));
    ASSERT_EQ(look.exitCode, 0) << look.output;
    const std::vector<nlohmann::json> boards = ParseEvents(look.output, "leaderboard_board");
    ASSERT_EQ(boards.size(), 1u) << look.output;
    EXPECT_EQ(boards[0]["entries"], nlohmann::json::parse(R"([{"level":3,"name":"Big Al"}])"));
}

INSTANTIATE_TEST_SUITE_P(Server, GameOnServerTest,
                         ::testing::Values(BoardBackend::Sqlite, BoardBackend::Postgres),
                         [](const auto& backend) { return BackendName(backend.param); });

class GameWindowOnServerTest : public WindowScriptTest, public ::testing::WithParamInterface<BoardBackend> {};

TEST_P(GameWindowOnServerTest, ATypedNameJoinsTheBoardAndTheScreenShowsIt) {
    if (const std::string missing = BackendMissing(GetParam()); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    BoardUnderTest board(GetParam(), AnyPace());
    const std::string events = Run(TypeBigAlOnTheLeaderboardScript,
                                   "--frames 3600 --settings " + Quoted(BoardSettings(folder.Path(), board)));
    // A fresh install stores level 1 at the title screen: the new name goes with it.
    EXPECT_THAT(ReadBoard(board), StartsWith("Big Al|1|"));
    const std::vector<nlohmann::json> boards = ParseEvents(events, "leaderboard_board");
    ASSERT_FALSE(boards.empty()) << events;
    EXPECT_EQ(boards.back()["entries"], nlohmann::json::parse(R"([{"level":1,"name":"Big Al"}])"));
    EXPECT_THAT(events, Not(HasSubstr(DreamloDouble::WriteCode)));
}

INSTANTIATE_TEST_SUITE_P(Server, GameWindowOnServerTest,
                         ::testing::Values(BoardBackend::Sqlite, BoardBackend::Postgres),
                         [](const auto& backend) { return BackendName(backend.param); });

} // namespace
} // namespace Velmora::Testing
