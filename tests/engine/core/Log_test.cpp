/*
 * Checks the text of log lines, program name and severity included, and that lines written by
 * several threads at once stay whole. ExpectedErrors collects the output, and Take returns it as
 * one string.
 */
#include "engine/core/Log.h"

#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::Each;
using ::testing::SizeIs;

TEST(LogTest, EachLineNamesTheProgramAndItsSeverity) {
    ExpectedErrors said;
    ReportError("the pool has no saw template");
    ReportWarning("no audio output (no device); playing silently");
    // A debug line carries the program name but no severity word.
    WriteLogLine(LogSeverity::Debug, "Anna Al");
    SetProgramName("velmora-points");
    ReportError("nothing written: bad tile");
    // The name outlives the test, and other tests compare against the "velmora: " prefix, so it is
    // put back.
    SetProgramName("velmora");
    EXPECT_EQ(said.Take(), "velmora: error: the pool has no saw template\n"
                           "velmora: warning: no audio output (no device); playing silently\n"
                           "velmora: Anna Al\n"
                           "velmora-points: error: nothing written: bad tile\n");
}

// The helper programs report from threads of their own: their lines never cut into each other.
TEST(LogTest, LinesOfThreadsWritingAtOnceArriveWhole) {
    constexpr int threadCount = 4;
    constexpr int linesEach = 500;
    const std::string message(200, 'x');
    ExpectedErrors said;
    std::vector<std::thread> writers;
    for (int i = 0; i < threadCount; ++i) {
        writers.emplace_back([&message] {
            for (int line = 0; line < linesEach; ++line) {
                ReportError(message);
            }
        });
    }
    // Taking the text before all writers have ended would miss lines; the writers also refer to
    // message, which must outlive them.
    for (std::thread& writer : writers) {
        writer.join();
    }
    std::istringstream text(said.Take());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // Four threads with 500 lines each give 2000. A torn or merged line would change this count or
    // fail the comparison with the full text below.
    EXPECT_THAT(lines, SizeIs(threadCount * linesEach));
    EXPECT_THAT(lines, Each("velmora: error: " + message));
}

} // namespace
} // namespace Engine::Testing
