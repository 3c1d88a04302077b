// The game binary started twice on one data folder: the second start finds what the first
// one stored, and a copy started while another runs saves nothing.
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/RunLog.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

TEST(RestartTest, TheStoredSettingsOutliveTheGameBinary) {
    const IngameTempDir dataDir;
    // The bot completes the stored level well within these frames, and the next one is not
    // built yet (the end-game screen is still up).
    const std::string completeTheStoredLevel =
        "--headless --events --scene Ingame --autoplay --seed 1 --frames 1000 --content " +
        Quoted(VELMORA_CONTENT_DIR) + " --data-dir " + Quoted(dataDir.Path());

    const VelmoraRun first = RunVelmora(completeTheStoredLevel);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(BuiltLevel(first.output), 1);
    // The bot's first drag is the player's first: the swipe hint is not to show again.
    EXPECT_THAT(SettingsWritten(first.output), ElementsAre("VELMORA_SOUND=1", "VELMORA_MUSIC=1",
                                                           "VELMORA_STEERED=1", "VELMORA_SAVED_LEVEL=1"));
    EXPECT_THAT(SavedFlags(first.output), Each(true));

    const VelmoraRun second = RunVelmora(completeTheStoredLevel);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(BuiltLevel(second.output), 1);
    // The switches and the first drag were found, and the completion read the 1 the first run
    // stored.
    EXPECT_THAT(SettingsWritten(second.output), ElementsAre("VELMORA_SAVED_LEVEL=2"));

    const VelmoraRun third =
        RunVelmora("--headless --events --scene Ingame --frames 1 --content " + Quoted(VELMORA_CONTENT_DIR) +
                   " --data-dir " + Quoted(dataDir.Path()));
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(BuiltLevel(third.output), 2);
    EXPECT_THAT(SettingsWritten(third.output), IsEmpty());
}

// A hand-edited settings file holds a level below 1: the game plays level 1, says so once on
// stderr, and completing it stores level 2, as if level 1 had been stored.
TEST(RestartTest, AStoredLevelBelowOneIsPlayedAsLevelOneAndSaidOnce) {
    const IngameTempDir dataDir;
    {
        std::ofstream settings(dataDir.Path() / "settings.json");
        settings << R"({"ints": {"VELMORA_SAVED_LEVEL": -4, "VELMORA_SOUND": 1, "VELMORA_MUSIC": 1}})";
    }
    const std::filesystem::path errors = dataDir.Path() / "stderr.txt";
    const VelmoraRun run = RunCommand(
        Quoted(VELMORA_BINARY) +
        " --headless --events --scene Ingame --autoplay --seed 1 --frames 1000 --content " +
        Quoted(VELMORA_CONTENT_DIR) + " --data-dir " + Quoted(dataDir.Path()) + " 2>" + Quoted(errors));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(BuiltLevel(run.output), 1);
    EXPECT_THAT(SettingsWritten(run.output), ElementsAre("VELMORA_STEERED=1", "VELMORA_SAVED_LEVEL=2"));
    std::ifstream said(errors);
    std::vector<std::string> lines;
    for (std::string line; std::getline(said, line);) {
        lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre(StartsWith("velmora: warning: the stored level -4 ")))
        << "said once, when the level was chosen";
}

// All the game said on stderr into the file.
std::string TextOf(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The last level the records serve: completing it stores it again, so no later start finds a
// level the game does not have and warns about the game's own save.
TEST(RestartTest, CompletingTheHighestLevelStoresItAgainAndTheNextStartSaysNothing) {
    const IngameTempDir dataDir;
    const std::string game = "--headless --events --scene Ingame --content " + Quoted(VELMORA_CONTENT_DIR) +
                             " --data-dir " + Quoted(dataDir.Path());
    const std::filesystem::path errors = dataDir.Path() / "stderr.txt";

    const VelmoraRun completed =
        RunVelmora(game + " --autoplay --seed 1 --frames 1800 --pref VELMORA_SAVED_LEVEL=2147483646 2>" +
                   Quoted(errors));
    ASSERT_EQ(completed.exitCode, 0) << completed.output;
    // The bot goes on from the end-game screen: the next level is the highest again.
    EXPECT_THAT(LevelsBuilt(completed.output), ElementsAre(2147483646, 2147483646));
    // The preset, the switches and the first drag, then the completion.
    EXPECT_THAT(SettingsWritten(completed.output),
                ElementsAre("VELMORA_SAVED_LEVEL=2147483646", "VELMORA_SOUND=1", "VELMORA_MUSIC=1",
                            "VELMORA_STEERED=1", "VELMORA_SAVED_LEVEL=2147483646"));
    EXPECT_EQ(TextOf(errors), "");

    const VelmoraRun next = RunVelmora(game + " --frames 1 2>" + Quoted(errors));
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(BuiltLevel(next.output), 2147483646);
    EXPECT_EQ(TextOf(errors), "");
}

TEST(RestartTest, ACopyStartedWhileAnotherRunsOnTheDataFolderSavesNothing) {
    const IngameTempDir dataDir;
    const std::filesystem::path settings = dataDir.Path() / "settings.json";
    // This process holds the folder as the copy that started first would.
    const Engine::PreferenceStore running(settings);
    const std::filesystem::path errors = dataDir.Path() / "stderr.txt";

    const VelmoraRun second =
        RunVelmora("--headless --events --scene Ingame --frames 1 --content " + Quoted(VELMORA_CONTENT_DIR) +
                   " --data-dir " + Quoted(dataDir.Path()) + " 2>" + Quoted(errors));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_THAT(TextOf(errors), HasSubstr("velmora: error: another copy is running with this data folder"));
    EXPECT_THAT(SettingsWritten(second.output), ElementsAre("VELMORA_SOUND=1", "VELMORA_MUSIC=1"));
    EXPECT_THAT(SavedFlags(second.output), ElementsAre(false, false));
    EXPECT_FALSE(std::filesystem::exists(settings));
}

} // namespace
} // namespace Velmora::Testing
