/*
 * Checks how the text form of a pointer script becomes a screen size and a list of timed events,
 * and how bad input is refused. Parse gets its text straight from the test along with a file name,
 * which it uses only to begin its error messages; Load is given real files made in the test's
 * temporary folder. Errors are compared as whole ContentError messages, so a change of wording,
 * line number or quoting in the parser shows up here.
 */
#include "engine/input/PointerScript.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFileRead.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace Engine {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Mixes what the parser has to tolerate: CRLF and LF line ends, blank lines, a comment after an
// event, leading spaces, a tab between fields and a last line without a line end.
TEST(PointerScript, ReadsEventsInFileOrderWithCommentsBlankLinesAndScreen) {
    const PointerScript script = PointerScript::Parse("# a drag to the right\r\n"
                                                      "screen 720 1280\r\n"
                                                      "\n"
                                                      "0 down 100 200   # already on the glass\n"
                                                      "  3\tmove 150.5 200\n"
                                                      "3 up 150.5 199.25\n"
                                                      "7 down 720 1280",
                                                      "drag.txt");
    // The script's own size replaces the default, and the event at 720 1280 below shows that the
    // far edges still count as on the screen.
    EXPECT_EQ(script.screenSize, Vector2(720.0f, 1280.0f));
    using enum PointerAction;
    // Two events may share frame 3; they keep the order of their lines, so the move comes before
    // the up.
    const std::vector<TimedPointerEvent> expected{{0, {Down, {100.0f, 200.0f}}},
                                                  {3, {Move, {150.5f, 200.0f}}},
                                                  {3, {Up, {150.5f, 199.25f}}},
                                                  {7, {Down, {720.0f, 1280.0f}}}};
    EXPECT_EQ(script.events, expected);

    // A script without events is valid, and without a screen line it gets the default size.
    const PointerScript empty = PointerScript::Parse("# nothing happens\n\n", "empty.txt");
    EXPECT_EQ(empty.screenSize, Input::DefaultScreenSize);
    EXPECT_TRUE(empty.events.empty());
}

TEST(PointerScript, BadLineIsRefusedWithFileLineAndReason) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"1 down 5 5\n2 press 5 5", "f.txt:2: unknown action \"press\" (expected down, move or up)"},
        {"1 down 5", "f.txt:1: expected \"FRAME down|move|up X Y\" or \"screen WIDTH HEIGHT\""},
        {"1 down 5 5 5", "f.txt:1: expected \"FRAME down|move|up X Y\" or \"screen WIDTH HEIGHT\""},
        {"-1 down 5 5", "f.txt:1: the frame \"-1\" is not a whole number of at least 0"},
        {"1.5 down 5 5", "f.txt:1: the frame \"1.5\" is not a whole number of at least 0"},
        {"1 move 5x 5", "f.txt:1: X \"5x\" is not a number"},
        {"1 move 5 nan", "f.txt:1: Y \"nan\" is not a number"},
        {"\n\n4 down 5 5\n# back in time\n3 up 5 5",
         "f.txt:5: frame 3 comes after frame 4: the frames must not go back"},
        {"1 down 1081 5", "f.txt:1: the position (1081, 5) is off the 1080 x 1920 screen"},
        {"screen 100 100\n1 down 50 -1", "f.txt:2: the position (50, -1) is off the 100 x 100 screen"},
        {"1 down 5 5\nscreen 100 100", "f.txt:2: the screen must be named before the first event"},
        {"screen 100 100\nscreen 200 200", "f.txt:2: the screen is named twice"},
        {"screen 0 100", "f.txt:1: the screen's width and height must be greater than 0"},
        {"screen 100", "f.txt:1: expected \"screen WIDTH HEIGHT\""},
    };
    // Every text is parsed under the same file name, so each message begins with f.txt and differs
    // only in line and reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // StrEq compares the whole message, not a part of it; the lambda lets the matcher make the
        // call itself and catch what it throws.
        EXPECT_THAT([&] { PointerScript::Parse(c.text, "f.txt"); },
                    ThrowsMessage<ContentError>(StrEq(c.message)));
    }
}

// A token of a megabyte holding a terminal escape is quoted short and escaped.
TEST(PointerScript, AHugeTokenIsQuotedAsAShortEscapedExcerpt) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The megabyte token is put in turn where the frame, the action and X belong, since each of
    // these errors quotes the token it refuses.
    const std::string huge = "\x1b[2J" + std::string(1'000'000, '9');
    // The escape byte counts as one character, so with [, 2 and J it takes 4 of the 80 kept and 76
    // nines fill the rest; the ellipsis is added after them.
    const std::string excerpt = "\\x1b[2J" + std::string(76, '9') + "…";
    const Case cases[] = {
        {huge + " down 5 5", "f.txt:1: the frame \"" + excerpt + "\" is not a whole number of at least 0"},
        {"1 " + huge + " 5 5", "f.txt:1: unknown action \"" + excerpt + "\" (expected down, move or up)"},
        {"1 move " + huge + " 5", "f.txt:1: X \"" + excerpt + "\" is not a number"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT([&] { PointerScript::Parse(c.text, "f.txt"); },
                    ThrowsMessage<ContentError>(StrEq(c.message)));
    }
}

TEST(PointerScript, LoadReadsTheFileAndNamesAMissingOne) {
    // Named after the running test, so that tests sharing the temporary folder don't overwrite
    // each other's files.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pointer");
    {
        // The inner scope closes the stream, which flushes the text to the file before Load reads
        // it.
        std::ofstream out(file);
        out << "2 down 10 20\n2 wiggle 10 20\n";
    }
    EXPECT_THAT([&] { PointerScript::Load(file); },
                ThrowsMessage<ContentError>(
                    StrEq(file.string() + ":2: unknown action \"wiggle\" (expected down, move or up)")));
    {
        // Opening the stream again truncates the file, so the bad line is gone and just one event
        // is left.
        std::ofstream out(file);
        out << "2 down 10 20\n";
    }
    EXPECT_EQ(PointerScript::Load(file).events.size(), 1u);
    std::filesystem::remove(file);
    EXPECT_THAT([&] { PointerScript::Load(file); },
                ThrowsMessage<ContentError>(StrEq(file.string() + ": no such file")));
}

// The script is bounded as a content file is: nothing but a regular file within the bound is
// opened, so a FIFO never blocks the start and a huge file is never read.
TEST(PointerScript, LoadRefusesWhatIsNoBoundedRegularFile) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left: mkfifo fails if the path already
    // exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path pipe = folder / "pipe.pointer";
    // An ASSERT, because the cases below make no sense without the pipe.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path linkToPipe = folder / "link.pointer";
    // The link expects the same reason as the pipe itself, so the check has to look at the link's
    // target.
    std::filesystem::create_symlink(pipe, linkToPipe);
    const std::filesystem::path huge = folder / "huge.pointer";
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(huge).close();
    // One byte above the bound is the smallest size that must be refused.
    std::filesystem::resize_file(huge, LargestFileBytes + 1); // sparse: costs no disk
    struct Case {
        std::filesystem::path file;
        std::string why;
    };
    // Each reason follows the path as the case gives it, so the link's message names the link and
    // not the pipe. Reading /dev/zero would never come to an end, so it too must be refused by its
    // kind.
    const Case cases[] = {
        {pipe, "is a named pipe, not a regular file"},
        {linkToPipe, "is a named pipe, not a regular file"},
        {"/dev/zero", "is a device, not a regular file"},
        {folder, "is a folder, not a file"},
        {huge, std::to_string(LargestFileBytes + 1) + " bytes, above the bound of " +
                   std::to_string(LargestFileBytes) + " bytes for a content file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        EXPECT_THAT([&] { PointerScript::Load(c.file); },
                    ThrowsMessage<ContentError>(StrEq(c.file.string() + ": " + c.why)));
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Engine
