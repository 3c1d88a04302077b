// The one path of the helper programs, against stand-ins first on PATH: the caller never
// waits, one asker's programs keep their order while another's run beside them, a program that
// never ends is stopped at the time limit, said once and collected, and going leaves no child.
#include "engine/platform/ChildPrograms.h"

#include "tests/support/ChildProcesses.h"
#include "tests/support/ExpectedErrors.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Engine::Testing::ExpectedErrors;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Velmora::Testing::ChildrenOfThisProcess;
using Velmora::Testing::Eventually;
using Velmora::Testing::ProcessExists;

// Long enough for the longest note, which sleeps 0.2 s, and far below the 30 s of a hang. The
// expected messages spell it out as 300 ms, so both change together.
constexpr std::chrono::milliseconds limit = 300ms;

// A file that is not there reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Occurrences of part in text.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Starting again one character after each hit counts overlapping ones too: "aa" is in "aaa"
    // twice.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class ChildProgramsTest : public ::testing::Test {
protected:
    ChildProgramsTest() {
        // "hang" adds its process id to hang.pids and then sleeps as itself; "note WORD [SECONDS]"
        // sleeps that long and adds WORD to the notes; "fail" exits with 3.
        StandIn("hang", "echo $$ >> '" + (bin.Path() / "hang.pids").string() + "'\nexec sleep 30");
        // The word is written after the sleep, so the notes show the order in which programs
        // finished, not started; without SECONDS the sleep is 0.
        StandIn("note", "sleep \"${2:-0}\"\necho \"$1\" >> '" + notes.string() + "'");
        StandIn("fail", "exit 3");
    }
    void StandIn(const char* name, const std::string& body) {
        std::ofstream(bin.Path() / name) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(bin.Path() / name, fs::perms::owner_all);
    }
    // Process ids in the order the hangs started. Reading stops at the first failed extraction, so
    // a record that does not exist yet gives an empty list and the function can be polled.
    std::vector<pid_t> HangingProcesses() const {
        std::vector<pid_t> processes;
        std::ifstream record(bin.Path() / "hang.pids");
        for (pid_t process = 0; record >> process;) {
            processes.push_back(process);
        }
        return processes;
    }

    // Declaration order matters: notes and path are built from bin, and programs, declared last,
    // is destroyed first, while the folder and the changed PATH still stand.
    const Velmora::Testing::IngameTempDir bin;
    const fs::path notes = bin.Path() / "notes";
    const Velmora::Testing::ScopedEnvironment path{"PATH",
                                                   (bin.Path().string() + ":" + std::getenv("PATH")).c_str()};
    // Optional so that a test can destroy it with reset() and then look at what it left.
    std::optional<ChildPrograms> programs{std::in_place, limit};
};

TEST_F(ChildProgramsTest, AProgramThatNeverEndsIsStoppedAtTheLimitSaidOnceAndCollected) {
    ExpectedErrors errors;
    const auto asked = std::chrono::steady_clock::now();
    std::future<ChildResult> answer = programs->Run({{"hang"}, "Notifications"});
    // 100 ms is well under the limit, so a Run that waited for the program's end would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 100ms) << "the caller waited";
    ASSERT_EQ(answer.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(answer.get().end, ChildResult::End::OutOfTime);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, limit);
    ASSERT_EQ(HangingProcesses().size(), 1u);
    EXPECT_FALSE(ProcessExists(HangingProcesses()[0])) << "stopped, and collected: not even left unfinished";
    EXPECT_TRUE(ChildrenOfThisProcess().empty());
    // Three more limits, 900 ms, give a repeated message time to turn up before the exact
    // comparison.
    std::this_thread::sleep_for(3 * limit);
    const std::string said = errors.Take();
    EXPECT_EQ(said, "velmora: error: hang did not finish within 300 ms; stopped it (Notifications)\n");
}

TEST_F(ChildProgramsTest, AnAskersProgramsKeepTheirOrderWhileAnothersRunBeside) {
    // Were one asker's programs run side by side, second would be written before first, which
    // sleeps 0.2 s. The third belongs to another asker and has those 0.2 s to get its line in
    // ahead of both.
    std::future<ChildResult> slow = programs->Run({{"note", "first", "0.2"}, "Notifications"});
    std::future<ChildResult> next = programs->Run({{"note", "second"}, "Notifications"});
    std::future<ChildResult> other = programs->Run({{"note", "other"}, "UrlOpener"});
    ASSERT_EQ(next.wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(next.get().Succeeded());
    EXPECT_EQ(ReadFile(notes), "other\nfirst\nsecond\n");
}

TEST_F(ChildProgramsTest, TheAnswerTellsHowTheProgramEnded) {
    struct Case {
        const char* program;
        ChildResult::End end;
        int exitStatus;
    };
    // A program that never started reports status 0 like a successful one, so end has to be read
    // before exitStatus.
    for (const Case& expected :
         {Case{"note", ChildResult::End::Exited, 0}, Case{"fail", ChildResult::End::Exited, 3},
          Case{"no-such-program", ChildResult::End::NotStarted, 0}}) {
        SCOPED_TRACE(expected.program);
        ExpectedErrors errors;
        const ChildResult result = programs->Run({{expected.program, "word"}, "Test"}).get();
        const std::string said = errors.Take();
        EXPECT_EQ(result.end, expected.end);
        EXPECT_EQ(result.exitStatus, expected.exitStatus);
        if (expected.end == ChildResult::End::NotStarted) {
            EXPECT_THAT(said, StartsWith("velmora: error: cannot start no-such-program: "));
            EXPECT_THAT(said, EndsWith(" (Test)\n"));
        } else {
            EXPECT_EQ(said, "") << "an exit status is the asker's to report";
        }
    }
}

TEST_F(ChildProgramsTest, GoingStopsWhatStillRunsAndStartsNothingMoreAndLeavesNoChild) {
    // The second hang starts when the first is stopped, after the game began to go, so it
    // still runs when the game has waited its time limit; the note behind it never gets a turn.
    std::future<ChildResult> first = programs->Run({{"hang"}, "Notifications"});
    std::future<ChildResult> second = programs->Run({{"hang"}, "Notifications"});
    std::future<ChildResult> behind = programs->Run({{"note", "never"}, "Notifications"});
    // Another asker, so it runs beside the hangs instead of waiting behind them, and its 0.05 s
    // fit inside the limit.
    std::future<ChildResult> quick = programs->Run({{"note", "quick", "0.05"}, "ShareSheet"});
    // Going before the first hang has recorded itself could find it not yet started, and the
    // counts below would differ.
    ASSERT_TRUE(Eventually([&] { return HangingProcesses().size() == 1; }));
    ExpectedErrors errors;
    const auto going = std::chrono::steady_clock::now();
    programs.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - going, 2 * limit) << "going waits one time limit at most";
    const std::string said = errors.Take();

    EXPECT_EQ(first.get().end, ChildResult::End::OutOfTime);
    EXPECT_EQ(second.get().end, ChildResult::End::OutOfTime);
    EXPECT_EQ(behind.get().end, ChildResult::End::Closing);
    EXPECT_TRUE(quick.get().Succeeded()) << "what finishes in time is let finish";
    EXPECT_EQ(ReadFile(notes), "quick\n");
    // Both hangs answer OutOfTime; only the messages tell the one stopped by its own limit from
    // the one stopped by the closing.
    EXPECT_EQ(Count(said, "hang did not finish within 300 ms; stopped it"), 1u) << said;
    EXPECT_EQ(Count(said, "hang did not finish before the game closed; stopped it"), 1u) << said;
    EXPECT_EQ(Count(said, "note not started: the game closed first"), 1u) << said;
    // Two records prove that the second hang did start while the game was going; the wait before
    // the reset saw only one.
    ASSERT_EQ(HangingProcesses().size(), 2u);
    for (const pid_t process : HangingProcesses()) {
        EXPECT_FALSE(ProcessExists(process));
    }
    EXPECT_TRUE(ChildrenOfThisProcess().empty());
}

} // namespace
} // namespace Engine
