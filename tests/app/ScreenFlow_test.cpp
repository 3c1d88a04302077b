// The game binary as a player meets it: it opens on the title screen, and the bot presses its
// way through the screens, level after level, headless.
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/RunLog.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

std::string FromTheTitleScreen(const std::string& autoplay, int frames, const IngameTempDir& dataDir) {
    return "--headless --events --seed 1 --autoplay=" + autoplay + " --frames " + std::to_string(frames) +
           " --content " + Quoted(VELMORA_CONTENT_DIR) + " --data-dir " + Quoted(dataDir.Path());
}

// The log's travels and screens, one line each ("scene Home", "view HOME_VIEW", "click
// OnClickPlayButton", "level 1"), in order.
std::vector<std::string> Journey(const std::string& log) {
    std::vector<std::string> journey;
    for (const nlohmann::json& event : ParseEvents(log)) {
        const std::string name = event["event"];
        if (name == "scene_loaded") {
            journey.push_back("scene " + event["name"].get<std::string>());
        } else if (name == "view_shown") {
            journey.push_back("view " + event["view"].get<std::string>());
        } else if (name == "ui_click") {
            journey.push_back("click " + event["handler"].get<std::string>());
        } else if (name == "level_built") {
            journey.push_back("level " + std::to_string(event["level"].get<int>()));
        } else if (name == "ingame_state" && event["state"] != "Ingame_Playing") {
            journey.push_back(event["state"].get<std::string>());
        }
    }
    return journey;
}

TEST(ScreenFlowTest, APlayerGoesFromTheTitleScreenThroughALevelToTheNextOne) {
    const IngameTempDir dataDir;
    const VelmoraRun run = RunVelmora(FromTheTitleScreen("careful", 1300, dataDir));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(Journey(run.output),
                ElementsAre("scene Home", "view HOME_VIEW", "click OnClickPlayButton", "scene Loading",
                            "view LOADING_VIEW", "scene Ingame", "level 1", "view INGAME_VIEW",
                            "Ingame_CompleteLevel", "view ENDGAME_VIEW", "click OnClickPlayButton",
                            "scene Loading", "view LOADING_VIEW", "scene Ingame", "level 2",
                            "view INGAME_VIEW"));
    // The title screen made the stored level, the completion moved it on.
    EXPECT_THAT(SettingsWritten(run.output),
                IsSupersetOf({"VELMORA_SAVED_LEVEL=1", "VELMORA_SAVED_LEVEL=2"}));

    // The loading bar rises every frame from 2% and stops short of full before the level loads.
    const std::vector<nlohmann::json> loading = ParseEvents(run.output, "loading");
    ASSERT_FALSE(loading.empty());
    EXPECT_NEAR(loading.front()["amount"].get<double>(), 0.02, 1e-4);
    for (size_t i = 1; i < loading.size(); ++i) {
        const double step = loading[i]["amount"].get<double>() - loading[i - 1]["amount"].get<double>();
        if (step < 0) {
            continue; // the second loading screen starts again
        }
        EXPECT_NEAR(step, 0.02, 1e-4) << "step " << i;
    }
}

// Out of the box a burst is offered the revive; declined, the run ends.
TEST(ScreenFlowTest, ABurstEndsOnTheEndGameScreenWhoseReplayPlaysTheSameLevelAgain) {
    const IngameTempDir dataDir;
    const VelmoraRun run = RunVelmora(FromTheTitleScreen("reckless", 800, dataDir) + " --revive decline");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(Journey(run.output),
                ElementsAre("scene Home", "view HOME_VIEW", "click OnClickPlayButton", "scene Loading",
                            "view LOADING_VIEW", "scene Ingame", "level 1", "view INGAME_VIEW",
                            "Ingame_Revive", "view REVIVE_VIEW", "click OnClickCloseButton",
                            "Ingame_GameOver", "view ENDGAME_VIEW", "click OnClickPlayButton",
                            "scene Loading", "view LOADING_VIEW", "scene Ingame", "level 1",
                            "view INGAME_VIEW"));
    EXPECT_THAT(SettingsWritten(run.output), Not(Contains("VELMORA_SAVED_LEVEL=2")));
}

// A stored level is what the title screen shows and the play button plays.
TEST(ScreenFlowTest, TheTitleScreenPlaysTheStoredLevel) {
    const IngameTempDir dataDir;
    const VelmoraRun run =
        RunVelmora(FromTheTitleScreen("careful", 200, dataDir) + " --pref VELMORA_SAVED_LEVEL=7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(BuiltLevel(run.output), 7);
}

} // namespace
} // namespace Velmora::Testing
