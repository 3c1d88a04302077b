// --pref KEY=VALUE: a stored setting preset before the game starts, written through the
// preference store as the game writes it, so the level played and the file both show it.
#include "tests/support/IngameTempDir.h"
#include "tests/support/RunLog.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Starts the game binary with presets and looks for them where they should show: in the level
// built, in the setting writes the run logs, and in settings.json under the data folder. Each test
// has a data folder of its own, so a stored value can only come from that test's runs. Presets
// that are refused must give one line and exit code 2, and leave no settings file.
TEST(PrefPresetsTest, ThePresetLevelIsPlayedAndStaysStored) {
    const IngameTempDir dataDir;
    const std::string run =
        "--headless --events --scene Ingame --frames 1 --data-dir " + Quoted(dataDir.Path());

    const VelmoraRun preset = RunVelmora(run + " --pref VELMORA_SAVED_LEVEL=5");
    ASSERT_EQ(preset.exitCode, 0) << preset.output;
    EXPECT_EQ(BuiltLevel(preset.output), 5);
    // The matcher fixes the order too: the preset is written before the two sound switches, which
    // this first run creates as on.
    EXPECT_THAT(SettingsWritten(preset.output),
                ElementsAre("VELMORA_SAVED_LEVEL=5", "VELMORA_SOUND=1", "VELMORA_MUSIC=1"));
    // This matcher also passes on an empty list; the check above is what shows that there were
    // writes.
    EXPECT_THAT(SavedFlags(preset.output), Each(true));

    // The same data folder without --pref, so the 5 can only come from what the first run stored.
    const VelmoraRun after = RunVelmora(run);
    ASSERT_EQ(after.exitCode, 0) << after.output;
    EXPECT_EQ(BuiltLevel(after.output), 5);
}

TEST(PrefPresetsTest, EveryKeyIsPresetInTheOrderGivenAndTheGameFindsThem) {
    const IngameTempDir dataDir;
    // Covers the value after a space, after an equals sign, and quoted with a space inside. The
    // level is the highest accepted, one below the largest 32-bit signed integer.
    const VelmoraRun run =
        RunVelmora("--headless --events --scene Ingame --frames 1 --data-dir " + Quoted(dataDir.Path()) +
                   " --pref VELMORA_SOUND=0 --pref=VELMORA_MUSIC=0 --pref 'VELMORA_SAVED_USERNAME=Ada L.' "
                   "--pref VELMORA_SAVED_LEVEL=2147483646");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The sound service found both switches stored and created neither.
    EXPECT_THAT(SettingsWritten(run.output),
                ElementsAre("VELMORA_SOUND=0", "VELMORA_MUSIC=0", "VELMORA_SAVED_USERNAME=\"Ada L.\"",
                            "VELMORA_SAVED_LEVEL=2147483646"));
    EXPECT_EQ(BuiltLevel(run.output), 2147483646);
    const nlohmann::json stored = nlohmann::json::parse(std::ifstream(dataDir.Path() / "settings.json"));
    // Numbers and texts are kept in separate sections of the file.
    EXPECT_EQ(stored["ints"]["VELMORA_SOUND"], 0);
    EXPECT_EQ(stored["strings"]["VELMORA_SAVED_USERNAME"], "Ada L.");
}

// The flags are shell text, quoting included; the refusal is a part of the expected line, not
// always the whole.
struct RefusedCase {
    std::string flags;
    const char* refusal;
};

TEST(PrefPresetsTest, ABadPresetIsOneLineNamingTheKeyAndExitCode2) {
    // Serves twice: as a level it is far beyond the range, as a name far beyond 16 characters.
    const std::string longValue(300, '7');
    std::string sixtyFourBadBytes;
    for (int i = 0; i < 64; ++i) {
        // The doubled backslash leaves the octal escape for the shell's printf, which turns it
        // into the byte 0xFF, one that never occurs in valid UTF-8.
        sixtyFourBadBytes += "\\377";
    }
    // The bounds are tried one step outside: 0 and 2147483647 for the level, 17 characters for the
    // name. The octal pair 302 205 is U+0085, valid UTF-8 but a control character beyond ASCII,
    // and the tab is one within it.
    const RefusedCase cases[] = {
        {"--pref VELMORA_SAVED_LVL=5",
         "--pref: the key VELMORA_SAVED_LVL is not a stored setting; the keys are "
         "VELMORA_SAVED_LEVEL, VELMORA_SAVED_USERNAME, VELMORA_SOUND, VELMORA_MUSIC"},
        {"--pref 'velmora sound=1'", "--pref: the key given is not a stored setting"},
        {"--pref VELMORA_SOUND", "--pref: the key VELMORA_SOUND has no value: expected KEY=VALUE"},
        {"--pref VELMORA_SAVED_LEVEL=0",
         "--pref: VELMORA_SAVED_LEVEL must be a whole number between 1 and 2147483646"},
        {"--pref VELMORA_SAVED_LEVEL=2147483647", "VELMORA_SAVED_LEVEL must be a whole number between 1 and"},
        {"--pref VELMORA_SAVED_LEVEL=" + longValue,
         "VELMORA_SAVED_LEVEL must be a whole number between 1 and"},
        {"--pref VELMORA_SAVED_LEVEL=", "VELMORA_SAVED_LEVEL must be a whole number between 1 and"},
        {"--pref VELMORA_SOUND=2", "--pref: VELMORA_SOUND must be 0 (off) or 1 (on)"},
        {"--pref VELMORA_MUSIC=on", "--pref: VELMORA_MUSIC must be 0 (off) or 1 (on)"},
        {"--pref VELMORA_SAVED_USERNAME=" + longValue,
         "--pref: VELMORA_SAVED_USERNAME must be a text of at most 16 characters, valid UTF-8, without "
         "control characters"},
        {"--pref VELMORA_SAVED_USERNAME=" + std::string(17, 'A'),
         "VELMORA_SAVED_USERNAME must be a text of at most"},
        {"--pref \"$(printf 'VELMORA_SAVED_USERNAME=" + sixtyFourBadBytes + "')\"",
         "VELMORA_SAVED_USERNAME must be a text of at most"},
        {"--pref \"$(printf 'VELMORA_SAVED_USERNAME=Al\\302\\205')\"",
         "VELMORA_SAVED_USERNAME must be a text of at most"},
        {"--pref \"$(printf 'VELMORA_SAVED_USERNAME=Ada\\tL')\"",
         "VELMORA_SAVED_USERNAME must be a text of at most"},
        {"--pref VELMORA_SOUND=1 --pref VELMORA_SOUND=0", "--pref: VELMORA_SOUND is given twice"},
    };
    // Shared by all the cases, so the single check after the loop covers every refused run.
    const IngameTempDir dataDir;
    for (const RefusedCase& c : cases) {
        // Cut short to keep the 300-digit values out of the trace.
        SCOPED_TRACE(c.flags.substr(0, 60));
        const VelmoraRun run =
            RunVelmoraForErrors("--headless --data-dir " + Quoted(dataDir.Path()) + " " + c.flags);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.refusal));
        // A run of ten sevens can only come from the long value, so this shows that the message
        // does not echo it.
        EXPECT_THAT(run.output, Not(HasSubstr("7777777777")));
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir.Path() / "settings.json"))
        << "a refused run stored something";
}

} // namespace
} // namespace Velmora::Testing
