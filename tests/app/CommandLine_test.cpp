// The velmora binary's flags: a usage error is refused before anything starts, in one line on
// standard error that states what is allowed, with exit code 2.
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The refusal is searched for within the output, so a case can pin the whole rule or, as for
// --autoplay, just the flag's name.
struct RefusedCase {
    std::string flags;
    const char* refusal; // as the line states it
};

// These repeat the binary's limits in words, and the cases below sit right outside them, such as 0
// and 100000001 for the frames. A changed limit has to be changed in both places, and in the help
// test where it is listed.
constexpr const char* frames = "--frames: must be a whole number between 1 and 100000000";
constexpr const char* delta = "--dt: must be a number between 0.001 and 0.1";
constexpr const char* seed = "--seed: must be a whole number between 0 and 4294967295";
constexpr const char* testLevel = "--test-level: must be a whole number between 1 and 2147483646";

TEST(CommandLineTest, AUsageErrorIsOneLineAndExitCode2) {
    // Too long for any built-in integer, yet as a double it is finite, about 1e300, so --dt has to
    // refuse it by range and not as an overflow.
    const std::string hugeNumber(300, '9');
    const RefusedCase cases[] = {
        {"--frames 0", frames},
        {"--frames -5", frames},
        {"--frames 100000001", frames},
        {"--frames " + hugeNumber, frames},
        {"--frames 1.5", frames},
        {"--frames 12abc", frames},
        {"--dt 0", delta},
        {"--dt -0.01", delta},
        {"--dt 0.0009", delta},
        {"--dt 0.25", delta},
        {"--dt nan", delta},
        {"--dt inf", delta},
        {"--dt 1e300", delta},
        {"--dt " + hugeNumber, delta},
        {"--dt fast", delta},
        {"--seed -1", seed},
        {"--seed 4294967296", seed},
        {"--seed 1e3", seed},
        {"--test-level 0", testLevel},
        {"--test-level 2147483647", testLevel},
        {"--autoplay=sometimes", "--autoplay"},
        {"--no-such-flag", "--no-such-flag"},
        // An argument is quoted short, its terminal escapes escaped.
        {Quoted("\x1b]0;owned\x07" + std::string(100'000, 'x')), "not expected: \\x1b]0;owned\\x07xxx"},
    };
    const IngameTempDir dataDir;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.flags);
        const VelmoraRun run =
            RunVelmoraForErrors("--headless --data-dir " + Quoted(dataDir.Path()) + " " + c.flags);
        EXPECT_EQ(run.exitCode, 2);
        // Exactly one newline means one complaint, with no usage text after it.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.refusal));
        // A run of twelve nines could only come from echoing hugeNumber at length. The size limit
        // below does the same for the argument with 100,000 x's, and the last check makes sure its
        // escape byte does not come out raw.
        EXPECT_THAT(run.output, Not(HasSubstr("999999999999")));
        EXPECT_LT(run.output.size(), 400u);
        EXPECT_THAT(run.output, Not(HasSubstr("\x1b")));
    }
}

struct AcceptedCase {
    const char* flags;
    int level; // the level the run builds
};

// Runs one frame at each end of the ranges and reads the level back from the level_built event,
// which shows that the value arrived and was not merely accepted. Read as octal, 010 would give 8,
// so the expected 10 tells the two apart.
TEST(CommandLineTest, TheLimitsThemselvesAreAccepted) {
    const AcceptedCase cases[] = {
        {"--dt 0.1 --seed 4294967295 --test-level 2147483646", 2147483646},
        {"--dt 0.001 --seed 0 --test-level 1", 1},
        // Read as the decimal it looks like, not as octal.
        {"--dt 1e-2 --test-level 010", 10},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.flags);
        // A new folder for each run, so nothing one run saves can affect the next.
        const IngameTempDir dataDir;
        const VelmoraRun run =
            RunVelmora("--headless --frames 1 --events --data-dir " + Quoted(dataDir.Path()) + " " + c.flags);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<nlohmann::json> built = ParseEvents(run.output, "level_built");
        ASSERT_EQ(built.size(), 1u) << run.output;
        EXPECT_EQ(built[0]["level"], c.level);
    }
}

TEST(CommandLineTest, AWindowSizeIsTwoSidesWithinTheRange) {
    constexpr const char* rule = "--window: must be WIDTHxHEIGHT, each a whole number between 64 and 16384";
    const IngameTempDir dataDir;
    // Without a display a size that is taken gets as far as opening the window.
    const std::string run = "--data-dir " + Quoted(dataDir.Path()) + " --window ";
    // 63 and 16385 lie one outside the range. The others break the form: a missing side, a sign, a
    // third side, a fraction, a space, or a number too big for 32 bits.
    for (const char* refused :
         {"0x640", "63x640", "360x16385", "360", "360x", "x640", "-360x640", "360x-640", "+360x640",
          "360x640x2", "360.5x640", "360 x640", "99999999999x640", "wide"}) {
        SCOPED_TRACE(refused);
        // Quoted keeps "360 x640" a single argument. Unsetting the two variables leaves the run
        // without a display, here and for the accepted sizes.
        const VelmoraRun refusal =
            RunVelmoraForErrors(run + Quoted(refused), "-u DISPLAY -u SDL_VIDEODRIVER");
        EXPECT_EQ(refusal.exitCode, 2);
        EXPECT_THAT(refusal.output, HasSubstr(rule));
    }
    // Both limits are tried on both sides, and a capital X also separates. Exit code 1 with the
    // window message, instead of 2, shows that the size got past the flag check.
    for (const char* taken : {"64x16384", "16384x64", "360X640"}) {
        SCOPED_TRACE(taken);
        const VelmoraRun opening = RunVelmoraForErrors(run + taken, "-u DISPLAY -u SDL_VIDEODRIVER");
        EXPECT_EQ(opening.exitCode, 1);
        EXPECT_THAT(opening.output, HasSubstr("cannot open the game window"));
    }
    // The text in run ends with "--window ", so the size is simply appended.
    EXPECT_THAT(RunVelmoraForErrors("--headless " + run + "360x640").output,
                HasSubstr("--headless excludes --window"));
}

TEST(CommandLineTest, HelpListsTheFlagsWithTheirRangesAndSucceeds) {
    const VelmoraRun run = RunVelmora("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("--dt FLOAT:0.001 to 0.1"));
    EXPECT_THAT(run.output, HasSubstr("--frames INT:1 to 100000000"));
    EXPECT_THAT(run.output, HasSubstr("--window WxH"));
}

} // namespace
} // namespace Velmora::Testing
