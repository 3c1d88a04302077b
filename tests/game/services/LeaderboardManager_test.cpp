// The leaderboard client against the leaderboard double over real HTTP: what it sends, what
// each question answers, that every answer comes later and in bounded time whatever the
// server does, and that the write code never shows.
#include "game/services/LeaderboardManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/LeaderboardFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

using Fault = DreamloDouble::Fault;

// The three answers of one round of questions.
struct Answers {
    // Optional, so that an answer of false, or an empty board, differs from no answer yet.
    std::optional<bool> connected;
    std::optional<bool> exists;
    std::optional<std::vector<LeaderboardData>> board;

    // Asks whether the answers have arrived, not what they say: connected holding false still
    // counts.
    bool All() const { return connected && exists && board; }
};

class LeaderboardManagerTest : public LeaderboardFixture {
protected:
    // Each call makes a new object with its own manager, so one test can run managers with
    // different settings side by side.
    LeaderboardManager& Manager(const LeaderboardSettings& settings) {
        return runtime.CreateObject("LeaderboardManager").AddComponent<LeaderboardManager>(settings);
    }

    // Asks all three questions at once and runs frames until every answer is in.
    Answers AskAll(LeaderboardManager& manager, const std::string& username) {
        Answers answers;
        manager.CheckConnectedToDreamloServices(
            [&answers](bool connected) { answers.connected = connected; });
        manager.CheckUsernameExists(username, [&answers](bool exists) { answers.exists = exists; });
        manager.GetPlayerLeaderboardData(
            [&answers](std::vector<LeaderboardData> board) { answers.board = std::move(board); });
        // No frame has run since the questions were asked, so an answer present here was given
        // inside the call, which callers must never see.
        EXPECT_FALSE(answers.connected || answers.exists || answers.board) << "answered inside the call";
        // An EXPECT, because a fatal assertion can't be used in a function that returns a value.
        EXPECT_TRUE(StepUntil([&answers] { return answers.All(); })) << "an answer never came";
        return answers;
    }

    std::vector<std::pair<std::string, int>> Entries(const std::vector<LeaderboardData>& board) {
        std::vector<std::pair<std::string, int>> entries;
        for (const LeaderboardData& entry : board) {
            entries.emplace_back(entry.Username(), entry.Level());
        }
        return entries;
    }

    // The manager takes the name and level from the stored preferences, not as arguments, so both
    // must be written before the call.
    void Submit(LeaderboardManager& manager, const std::string& name, int level) {
        prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, name);
        prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, level);
        manager.SetPlayerLeaderboardData();
    }
};

// The names hold a space, an ampersand and a plus, which would change meaning in a web address if
// sent unescaped.
TEST_F(LeaderboardManagerTest, SubmitsTheStoredNameAndLevelEscapedAndReadsTheBoardBestFirst) {
    LeaderboardManager& manager = Manager(Settings());
    EXPECT_FALSE(manager.IsSetUsername());
    Submit(manager, "Big Al", 7);
    Submit(manager, "Al&Co+1", 12);
    Submit(manager, "Big Al", 5); // the double keeps the higher level
    EXPECT_TRUE(manager.IsSetUsername());
    // Submissions complete while frames run, so the double's count of adds is awaited before its
    // entries are read.
    ASSERT_TRUE(StepUntil([this] { return server.AddRequests() == 3; }));
    // In order of name here, while the board read further down is in order of level: 12, 9, 7.
    EXPECT_THAT(server.Entries(), ElementsAre(Pair("Al&Co+1", 12), Pair("Big Al", 7)));
    EXPECT_EQ(manager.SubmissionCount(), 3);

    server.Add("Anna", 9);
    const Answers answers = AskAll(manager, "Anna");
    EXPECT_EQ(answers.connected, true);
    EXPECT_EQ(answers.exists, true);
    EXPECT_THAT(Entries(*answers.board),
                ElementsAre(Pair("Al&Co+1", 12), Pair("Anna", 9), Pair("Big Al", 7)));
    EXPECT_EQ(AskAll(manager, "anna").exists, false) << "names are told apart by case";
}

// The add is answered before the callback runs: a board read then holds the new entry.
TEST_F(LeaderboardManagerTest, ASubmissionCallsBackOnceTheAddHasBeenAnswered) {
    LeaderboardManager& manager = Manager(Settings());
    prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Al");
    prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 6);
    // Copied inside the callback, so the check sees what the server held at that moment and not
    // what arrived later.
    std::optional<std::map<std::string, int>> entriesWhenAnswered;
    manager.SetPlayerLeaderboardData([&] { entriesWhenAnswered = server.Entries(); });
    EXPECT_FALSE(entriesWhenAnswered) << "answered inside the call";
    ASSERT_TRUE(StepUntil([&] { return entriesWhenAnswered.has_value(); }));
    EXPECT_THAT(*entriesWhenAnswered, ElementsAre(Pair("Al", 6)));
}

// The wait is the client's: an answer that takes longer than the old three seconds (of game
// or real time) still counts.
TEST_F(LeaderboardManagerTest, ASlowAnswerWithinTheClientsLimitsIsTaken) {
    server.Add("Anna", 4);
    // Just past three seconds, so a client that gave up at that point would fail the test.
    server.DelayReads(std::chrono::milliseconds(3300));
    LeaderboardManager& manager = Manager(Settings());
    std::optional<std::vector<LeaderboardData>> board;
    manager.GetPlayerLeaderboardData(
        [&board](std::vector<LeaderboardData> read) { board = std::move(read); });
    ASSERT_TRUE(StepUntil([&board] { return board.has_value(); }));
    EXPECT_THAT(Entries(*board), ElementsAre(Pair("Anna", 4)));
}

TEST_F(LeaderboardManagerTest, OnAReachableEmptyBoardEveryNameIsFree) {
    // The counterpart of the unreachable board, where exists comes back true: a board that was
    // read and lacks the name answers false.
    const Answers answers = AskAll(Manager(Settings()), "Al");
    EXPECT_EQ(answers.connected, true);
    EXPECT_EQ(answers.exists, false);
    EXPECT_TRUE(answers.board->empty());
}

TEST_F(LeaderboardManagerTest, CutsTheBoardToItsLimitAndMinusOneKeepsAll) {
    std::string text;
    // Written lowest level first, so keeping the first 100 lines without sorting would give levels
    // 1 to 100. Sorting before the cut leaves 250 down to 151.
    for (int level = 1; level <= 250; ++level) {
        text += "P" + std::to_string(level) + "|" + std::to_string(level) + "\n";
    }
    server.AnswerBoardWith(text);
    LeaderboardSettings limited = Settings();
    const Answers top = AskAll(Manager(limited), "P1");
    ASSERT_EQ(top.board->size(), 100u);
    EXPECT_EQ(top.board->front().Level(), 250);
    EXPECT_EQ(top.board->back().Level(), 151);
    // Goes to a second manager made from the changed settings; the first one has already answered.
    limited.maxUsers = -1;
    EXPECT_EQ(AskAll(Manager(limited), "P1").board->size(), 250u);
}

// A popular game's board is larger than the client keeps: its whole lines within the limit,
// the best ones, make the board; the cut line is dropped.
TEST_F(LeaderboardManagerTest, ABoardLargerThanTheBodyLimitShowsItsBestWholeLines) {
    std::string text;
    // Best first, so the part of the text that fits the limit holds the highest levels: rank 0 has
    // level 100000, rank 1 has 99999.
    for (int rank = 0; rank < 100000; ++rank) {
        text += "Player" + std::to_string(rank) + "|" + std::to_string(100000 - rank) + "|0||date|" +
                std::to_string(rank) + "\n";
    }
    // Guards the test itself: with a text that fits the limit nothing would be cut and the checks
    // below would prove nothing.
    ASSERT_GT(text.size(), Limits.largestBody);
    server.AnswerBoardWith(text);
    LeaderboardSettings all = Settings();
    all.maxUsers = -1;
    const Answers answers = AskAll(Manager(all), "Player3");
    EXPECT_EQ(answers.connected, true);
    EXPECT_EQ(answers.exists, true);
    // Counts line ends within the bytes the client keeps. A line cut in the middle has its end
    // beyond them and so isn't counted.
    const std::size_t wholeLines = static_cast<std::size_t>(
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(Limits.largestBody), '\n'));
    ASSERT_EQ(answers.board->size(), wholeLines);
    EXPECT_EQ(answers.board->front().Username(), "Player0");
    // Ranks start at 0, so the last whole line has rank wholeLines - 1. With 1000 whole lines its
    // level would be 100000 - 1000 + 1 = 99001.
    EXPECT_EQ(answers.board->back().Level(), 100000 - static_cast<int>(wholeLines) + 1);
}

// A stored name past the rule (a damaged or edited settings file) is no name: it is never sent.
TEST_F(LeaderboardManagerTest, AStoredNameThatBreaksTheRuleIsNoName) {
    LeaderboardManager& manager = Manager(Settings());
    prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Big Al");
    EXPECT_TRUE(manager.IsSetUsername());
    // Only the length can be at fault here, as the letter itself is plain. The same manager
    // changes its answer, so the stored name is looked at again on each check.
    prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, std::string(900 * 1024, 'A'));
    EXPECT_FALSE(manager.IsSetUsername());
}

TEST_F(LeaderboardManagerTest, WithoutCodesNothingIsSentAndTheBoardIsUnreachable) {
    LeaderboardSettings settings = Settings();
    settings.writeCode.clear();
    settings.readCode.clear();
    LeaderboardManager& manager = Manager(settings);
    EXPECT_FALSE(manager.HasBoard());
    EXPECT_TRUE(Manager(Settings()).HasBoard());
    std::ostringstream log;
    // Set before the submission, so that a request made by any of the calls below would be in the
    // log.
    Engine::EventLog::SetSink(&log, &runtime.GetClock());
    Submit(manager, "Al", 3);
    const Answers answers = AskAll(manager, "Al");
    // The sink points at a stream local to this test and must be let go before that stream ends.
    Engine::EventLog::SetSink(nullptr, nullptr);
    EXPECT_EQ(answers.connected, false);
    // A name that can't be looked up is reported as taken, so no name is offered as free on a
    // board that wasn't read.
    EXPECT_EQ(answers.exists, true);
    EXPECT_TRUE(answers.board->empty());
    EXPECT_EQ(server.AddRequests(), 0);
    EXPECT_THAT(log.str(), Not(HasSubstr("\"http\""))) << "a request was sent";
    // The submission itself is still logged, which also shows that the log was recording when no
    // request appeared in it.
    EXPECT_THAT(log.str(), HasSubstr("\"leaderboard_submit\""));
}

TEST_F(LeaderboardManagerTest, NeitherTheLogNorStderrShowsTheWriteCode) {
    LeaderboardManager& manager = Manager(Settings());
    server.Add("Anna", 4);
    std::ostringstream log;
    Engine::EventLog::SetSink(&log, &runtime.GetClock());
    // Turns the name check's debug line on, so that the captured stderr has something to search.
    const ScopedEnvironment debugging("VELMORA_DEBUG", "1");
    ::testing::internal::CaptureStderr();
    Submit(manager, "Al", 3);
    AskAll(manager, "Al");
    // The second round runs against refused connections, so the messages of failed requests are
    // searched for the code as well as those of answered ones.
    server.SetFault(Fault::RefuseConnections);
    Submit(manager, "Al", 4);
    AskAll(manager, "Al");
    // AskAll waits for the three reads only. The last submission has no callback here, so a little
    // more time lets its outcome reach the log.
    StepFor(std::chrono::milliseconds(200));
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    Engine::EventLog::SetSink(nullptr, nullptr);
    for (const std::string& said : {log.str(), stderrText}) {
        EXPECT_THAT(said, Not(HasSubstr(DreamloDouble::WriteCode)));
        // The server's address must stay out of the output too, not just the code.
        EXPECT_THAT(said, Not(HasSubstr("127.0.0.1")));
    }
    EXPECT_THAT(stderrText, HasSubstr("velmora: Anna Al")) << "the name check's debug line";
    // Status 200 marks an answered request and 0 one that got no response. Finding both proves
    // that each round left its trace in the searched log.
    EXPECT_THAT(log.str(), HasSubstr(R"("op":"done","status":200)"));
    EXPECT_THAT(log.str(), HasSubstr(R"("op":"done","status":0)"));
    // The add and the reads run together: the board may or may not hold Al yet.
    EXPECT_THAT(log.str(), HasSubstr(R"("event":"leaderboard_board","entries":[{"level":4,"name":"Anna"})"));
}

struct FaultCase {
    const char* name;
    Fault fault;
    bool connected; // a garbled or oversized board is a board: it was read
};

// Adds only the parameter interface, because TestWithParam would bring a second Test base beside
// the fixture's.
class LeaderboardFaultTest : public LeaderboardManagerTest,
                             public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LeaderboardFaultTest, EveryAnswerComesWithinTheClientsLimitsAndTheFramesGoOn) {
    server.SetFault(GetParam().fault);
    LeaderboardManager& manager = Manager(Settings());
    const int64_t firstFrame = runtime.GetClock().FrameCount();
    // Real time, not the game clock, since the client's limits are measured on the network.
    const auto start = std::chrono::steady_clock::now();
    const Answers answers = AskAll(manager, "Zed");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ measure  ] %s: answered after %.2f s, %lld frames, longest frame %.2f ms\n",
                GetParam().name, waited, static_cast<long long>(runtime.GetClock().FrameCount() - firstFrame),
                LongestFrameMs());
    // Half a second of slack covers the frames that carry the answer to the callbacks.
    EXPECT_LE(waited, std::chrono::duration<double>(Limits.total).count() + 0.5);
    EXPECT_EQ(answers.connected, GetParam().connected);
    // Zed is on none of these boards. A board that was read, garbled or not, answers false; one
    // that wasn't read answers true.
    EXPECT_EQ(answers.exists, !GetParam().connected) << "an unread board holds every name";
    EXPECT_TRUE(answers.board->empty());
    // Proves that the waiting happens outside the frame: a server that never answers would
    // otherwise hold one frame for the whole limit.
    EXPECT_LT(LongestFrameMs(), 100.0) << "a frame waited on the network";
}

INSTANTIATE_TEST_SUITE_P(Server, LeaderboardFaultTest,
                         ::testing::Values(FaultCase{"RefusesConnections", Fault::RefuseConnections, false},
                                           FaultCase{"NeverAnswers", Fault::NeverAnswer, false},
                                           FaultCase{"TricklesAByteASecond", Fault::OneBytePerSecond, false},
                                           FaultCase{"SendsGarbage", Fault::Garbage, true},
                                           FaultCase{"SendsAHugeBody", Fault::HugeBody, true},
                                           FaultCase{"AnswersAnError", Fault::ErrorStatus, false}),
                         [](const ::testing::TestParamInfo<FaultCase>& each) {
                             // The name becomes part of the test's own name, so it may hold no
                             // spaces or punctuation.
                             return std::string(each.param.name);
                         });

} // namespace
} // namespace Velmora::Testing
