// The revive through the ads, headless, with the simulated networks and the bot: a burst is
// offered the revive a second later, the video watched to the end plays on 0.05 s after the
// hand-over and the next burst ends the run; an abandoned video, a declined offer or networks
// with nothing to show end it with the end-game screen.
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAreArray;

// What a run went through from the start of play up to its first end-game screen: the game flow's states, the
// screens and the rewarded videos' steps, each with its game time.
struct Step {
    std::string what;
    double time;
};

std::vector<Step> UntilTheEnd(const std::string& log) {
    std::vector<Step> steps;
    for (const nlohmann::json& event : ParseEvents(log)) {
        const std::string name = event["event"];
        std::string what;
        if (name == "ingame_state") {
            what = event["state"];
        } else if (name == "view_shown" && !steps.empty()) {
            what = event["view"];
        } else if (name == "ad" && event["kind"] == "rewarded" &&
                   (event["op"] == "show" || event["op"] == "rewarded" || event["op"] == "closed")) {
            what = "video " + event["op"].get<std::string>();
        } else {
            continue;
        }
        steps.push_back({what, event["time"].get<double>()});
        if (what == "ENDGAME_VIEW") {
            break;
        }
    }
    return steps;
}

std::vector<std::string> Names(const std::vector<Step>& steps) {
    std::vector<std::string> names;
    for (const Step& step : steps) {
        names.push_back(step.what);
    }
    return names;
}

// The time of the first step of that name after the step at index from.
double TimeOf(const std::vector<Step>& steps, const std::string& what, size_t from = 0) {
    for (size_t i = from; i < steps.size(); ++i) {
        if (steps[i].what == what) {
            return steps[i].time;
        }
    }
    ADD_FAILURE() << "no " << what;
    return 0.0;
}

struct ReviveCase {
    std::string name;
    const char* network;
    const char* revive;
    const char* fill;
    std::vector<std::string> steps;
};

class AdsReviveTest : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(AdsReviveTest, TheRunGoesWhereTheVideoTakesIt) {
    const ReviveCase& c = GetParam();
    const IngameTempDir folder;
    const std::filesystem::path settings = folder.Path() / "deployment.json";
    std::ofstream(settings) << R"({"ads": {"rewardedNetworks": [")" << c.network << R"("]}})";
    const VelmoraRun run =
        RunVelmora("--headless --events --content " + Quoted(VELMORA_CONTENT_DIR) + " --data-dir " +
                   Quoted(folder.Path()) + " --settings " + Quoted(settings) +
                   " --test-level 1 --seed 7 --frames 1500 --autoplay=reckless --revive " + c.revive +
                   " --ads " + c.fill);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Step> steps = UntilTheEnd(run.output);
    ASSERT_THAT(Names(steps), ElementsAreArray(c.steps));

    const double burst = steps[1].time;
    if (c.steps[1] == "Ingame_Revive") {
        EXPECT_NEAR(TimeOf(steps, "REVIVE_VIEW") - burst, 1.0, 1e-3) << "offered a second after the burst";
    }
    const std::string& last = c.steps[c.steps.size() - 2];
    const double ended = TimeOf(steps, last);
    // The end-game screen: a second after a burst that ends the run, a quarter after a GameOver.
    const bool endedByTheOffer = c.steps[1] == "Ingame_Revive" && last == "Ingame_GameOver" &&
                                 c.steps[c.steps.size() - 3] != "INGAME_VIEW";
    EXPECT_NEAR(steps.back().time - ended, endedByTheOffer ? 0.25 : 1.0, 1e-3);
    if (c.steps.size() > 6 && c.steps[6] == "Ingame_Playing") {
        // Game time stood still behind the video; play goes on 0.05 s after the hand-over.
        EXPECT_NEAR(TimeOf(steps, "video rewarded"), TimeOf(steps, "video show"), 0.02);
        EXPECT_NEAR(TimeOf(steps, "Ingame_Playing", 6) - TimeOf(steps, "video closed"), 0.05, 1e-3);
    }
}

const std::vector<std::string> watchedThenBurst{
    "Ingame_Playing", "Ingame_Revive",  "REVIVE_VIEW", "video show",      "video rewarded",
    "video closed",   "Ingame_Playing", "INGAME_VIEW", "Ingame_GameOver", "ENDGAME_VIEW"};

INSTANTIATE_TEST_SUITE_P(
    Choices, AdsReviveTest,
    ::testing::Values(ReviveCase{"MobileAdsWatched", "MOBILE_ADS", "accept", "fill", watchedThenBurst},
                      ReviveCase{"AdServiceWatched", "ADS_SERVICE", "accept", "fill", watchedThenBurst},
                      // The mobile ads' video loads after 4 s, before the burst.
                      ReviveCase{"SlowFillStillInTime", "MOBILE_ADS", "accept", "slow", watchedThenBurst},
                      ReviveCase{"Abandoned",
                                 "MOBILE_ADS",
                                 "abandon",
                                 "fill",
                                 {"Ingame_Playing", "Ingame_Revive", "REVIVE_VIEW", "video show",
                                  "video closed", "Ingame_GameOver", "ENDGAME_VIEW"}},
                      ReviveCase{"AbandonedAtTheAdService",
                                 "ADS_SERVICE",
                                 "abandon",
                                 "fill",
                                 {"Ingame_Playing", "Ingame_Revive", "REVIVE_VIEW", "video show",
                                  "video closed", "Ingame_GameOver", "ENDGAME_VIEW"}},
                      ReviveCase{"Declined",
                                 "MOBILE_ADS",
                                 "decline",
                                 "fill",
                                 {"Ingame_Playing", "Ingame_Revive", "REVIVE_VIEW", "Ingame_GameOver",
                                  "ENDGAME_VIEW"}},
                      ReviveCase{"NothingToShow",
                                 "MOBILE_ADS",
                                 "accept",
                                 "empty",
                                 {"Ingame_Playing", "Ingame_GameOver", "ENDGAME_VIEW"}}),
    [](const auto& test) { return test.param.name; });

// What a newcomer gets: without a settings file the simulated networks serve the revive's
// video, and nothing else is loaded or shown.
TEST(AdsOutOfTheBoxTest, ABurstIsOfferedTheReviveAndNoOtherAdIsLoaded) {
    const IngameTempDir folder;
    const VelmoraRun run = RunCommand(
        "env XDG_CONFIG_HOME=" + Quoted(folder.Path() / "config") + " " + Quoted(VELMORA_BINARY) +
        " --headless --events --content " + Quoted(VELMORA_CONTENT_DIR) + " --data-dir " +
        Quoted(folder.Path() / "data") + " --test-level 1 --seed 7 --frames 1500 --autoplay=reckless");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(Names(UntilTheEnd(run.output)), ElementsAreArray(watchedThenBurst));
    const std::vector<nlohmann::json> ads = ParseEvents(run.output, "ad");
    ASSERT_FALSE(ads.empty());
    for (const nlohmann::json& ad : ads) {
        EXPECT_EQ(ad["kind"], "rewarded") << ad.dump();
    }
}

} // namespace
} // namespace Velmora::Testing
