// The game binary played by its bot and by pointer scripts, headless.
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A headless level run with the event log, with the given extra arguments.
std::string Level(int level, int seed, int frames, const IngameTempDir& dataDir) {
    // Callers append their own flags straight to this string, so it ends on a complete flag and
    // value, and every suffix has to begin with a space, as " --autoplay" does.
    return "--headless --events --content " + Quoted(VELMORA_CONTENT_DIR) + " --data-dir " +
           Quoted(dataDir.Path()) + " --test-level " + std::to_string(level) + " --seed " +
           std::to_string(seed) + " --frames " + std::to_string(frames);
}

// The states a log went through, as "ingame_state X" and "player_state Y", in order.
std::vector<std::string> States(const std::string& log) {
    std::vector<std::string> states;
    // Both kinds of state go into one list in log order, which is what lets a test compare the
    // position of a player state with that of a game state. Events of other kinds are dropped.
    for (const nlohmann::json& event : ParseEvents(log)) {
        if (event["event"] == "ingame_state" || event["event"] == "player_state") {
            states.push_back(event["event"].get<std::string>() + " " + event["state"].get<std::string>());
        }
    }
    return states;
}

// Gives the position of the first occurrence. A state that never came gives states.size(), one
// past the last index: with five states logged, a missing one yields 5. Check the result against
// the size before reading it as a position.
size_t IndexOf(const std::vector<std::string>& states, const std::string& state) {
    return static_cast<size_t>(std::find(states.begin(), states.end(), state) - states.begin());
}

TEST(AutoplayTest, CarefulPlayCompletesAnEasyLevel) {
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A new folder for each seed keeps whatever one run stores from reaching the next.
        const IngameTempDir dataDir;
        const VelmoraRun run = RunVelmora(Level(3, seed, 1200, dataDir) + " --autoplay");
        // An ASSERT leaves the whole test, so a run that fails here also skips the remaining
        // seeds; its log is printed because the states would mean little without it.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> states = States(run.output);
        EXPECT_THAT(states, Contains("ingame_state Ingame_CompleteLevel"));
        EXPECT_THAT(states, Contains("player_state Player_CompletedLevel"));
        EXPECT_THAT(states, Not(Contains("player_state Player_Died")));
    }
}

TEST(AutoplayTest, RecklessPlayEndsTheLevelInABurst) {
    for (const int level : {3, 8}) {
        for (const int seed : {1, 2}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            const IngameTempDir dataDir;
            const VelmoraRun run = RunVelmora(Level(level, seed, 600, dataDir) + " --autoplay=reckless");
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const std::vector<std::string> states = States(run.output);
            const size_t died = IndexOf(states, "player_state Player_Died");
            // This has to hold before the next comparison, since a missing death would come back
            // as states.size() and not as a position.
            ASSERT_LT(died, states.size());
            EXPECT_LT(died, IndexOf(states, "ingame_state Ingame_GameOver"));
            EXPECT_THAT(states, Not(Contains("ingame_state Ingame_CompleteLevel")));
        }
    }
}

// Writes a pointer script into the folder and returns its path.
std::filesystem::path Script(const IngameTempDir& folder, const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder.Path() / name;
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before a run opens it.
    std::ofstream(file) << text;
    return file;
}

// Three strokes across the screen, right to left, once play has begun: "moves" only moves
// the pointer; "drags" presses it first and lifts it after.
std::string Strokes(bool pressed) {
    std::string text = "screen 1080 1920\n";
    // One counter runs through all the strokes, so each line gets a frame of its own. Moves alone
    // fill frames 20 to 49 (3 strokes of 10); with the press and the lift it is 20 to 55 (3 of
    // 12), well inside a 600-frame run.
    int frame = 20;
    for (int stroke = 0; stroke < 3; ++stroke) {
        if (pressed) {
            text += std::to_string(frame++) + " down 1040 960\n";
        }
        // Ten moves, from 940 down to 40. The press is at 1040, so a drag's first move covers the
        // same 100 units as the others.
        for (int x = 940; x >= 40; x -= 100) {
            text += std::to_string(frame++) + " move " + std::to_string(x) + " 960\n";
        }
        if (pressed) {
            text += std::to_string(frame++) + " up 40 960\n";
        }
    }
    return text;
}

TEST(AutoplayTest, APointerScriptIsReplayedAndADragSteersTheBall) {
    const IngameTempDir scripts;
    // Each run starts from settings of its own.
    const auto run = [](const std::string& input) {
        const IngameTempDir dataDir;
        return RunVelmora(Level(3, 1, 600, dataDir) + input);
    };
    // Level, seed and frame count are the same in all three runs, leaving the pointer input as the
    // one deliberate difference. This run without input is the baseline.
    const VelmoraRun still = run("");
    const VelmoraRun hovered = run(" --input " + Quoted(Script(scripts, "hover.txt", Strokes(false))));
    const VelmoraRun dragged = run(" --input " + Quoted(Script(scripts, "drag.txt", Strokes(true))));
    ASSERT_EQ(still.exitCode, 0) << still.output;
    ASSERT_EQ(hovered.exitCode, 0) << hovered.output;
    ASSERT_EQ(dragged.exitCode, 0) << dragged.output;
    // Two empty logs would be equal and prove nothing. The comparison below covers the whole
    // output, so it also relies on a log that repeats exactly for the same seed.
    ASSERT_FALSE(still.output.empty());
    EXPECT_EQ(hovered.output, still.output) << "a pointer that is never pressed steers nothing";
    EXPECT_NE(dragged.output, still.output) << "the dragged ball takes another path";
}

TEST(AutoplayTest, APointerScriptWithABadLineIsRefusedNamingTheFileAndTheLine) {
    const IngameTempDir folder;
    const std::filesystem::path script =
        Script(folder, "bad.txt", "screen 1080 1920\n10 down 540 960\n11 wiggle 540 960\n");
    const VelmoraRun run = RunVelmora(Level(3, 1, 60, folder) + " --input " + Quoted(script), true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(script.string() + ":3:"));
    EXPECT_THAT(run.output, HasSubstr("wiggle"));
}

} // namespace
} // namespace Velmora::Testing
