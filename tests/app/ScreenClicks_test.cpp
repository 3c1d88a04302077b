// The screens under a person's mouse: under a virtual X display a script clicks the game's
// window where the layout puts a button, as X delivers it, and the game does what the button
// says. The window is 540 x 960, half the reference layout, so a button's centre in the layout
// (origin bottom-left) is at half its coordinates, with y counted down from the top.
#include "engine/platform/WallClock.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/Picture.h"
#include "tests/support/RunLog.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/WindowScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The title screen's settings gear (layout centre 115, 1815), then the sound button it folds
// out (115, 1635), pressed on its face beside the icon.
constexpr const char* muteScript = R"(
await HOME_VIEW
sleep 1
press 57 52 OnClickSettingButton
sleep 1
press 30 137 OnClickSoundButton
await '"key":"VELMORA_SOUND","saved":true,"value":0'
quit
)";

// The title screen's play button (layout centre 540, 900), then, once the level is over, the
// end-game screen's next-level button (540, 980).
constexpr const char* playOnScript = R"(
await HOME_VIEW
sleep 1
press 270 510 OnClickPlayButton
await '"level":1'
await ENDGAME_VIEW
sleep 1.5
press 270 470 OnClickPlayButton
await '"level":2'
quit
)";

// The revive screen's revive button (layout centre 540, 840) once the ball has burst, then,
// once the video has run its five seconds (with time to spare on a slow machine), the ad's
// close button (960, 1800).
constexpr const char* watchVideoScript = R"(
await REVIVE_VIEW
sleep 1.2
press 270 540 OnClickReviveButton
await '"op":"show"'
sleep 8
click 480 60
await ENDGAME_VIEW
wait "$game"
)";

// Once the short level is over, the end-game screen's share button (layout centre 540, 280);
// then the window goes to the background: focused, then minimised. Without a window manager
// nobody acts on a minimise request, so the script also unmaps the window, as a window manager
// does when it minimises one, and the window loses the focus. Then the game starts again.
constexpr const char* shareScript = R"(
await ENDGAME_VIEW
sleep 1.5
press 270 820 OnClickShareButton
until [ -s "$folder/xdg-open.calls" ]; do sleep 0.05; done
xclip -o -selection clipboard >"$folder/clipboard.txt"
xdotool windowfocus --sync "$window"
xdotool windowminimize "$window"
xdotool windowunmap "$window"
until [ -s "$folder/systemd-run.calls" ]; do sleep 0.05; done
quit
mv "$folder/systemctl.calls" "$folder/first-run-systemctl.calls"
"$binary" --frames 10 --data-dir "$folder" >/dev/null 2>>"$folder/errors.txt"
)";

class ScreenClicksTest : public WindowScriptTest {
protected:
    // A copy of the shipped content whose levels are one tile long with no wall row, so that
    // a ball left alone reaches the finish in a couple of seconds; or, with walls, with a row
    // of them long enough to burst it.
    std::filesystem::path ShortLevels(int walls = 0) const {
        const std::filesystem::path content = folder.Path() / "content";
        std::filesystem::copy(VELMORA_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        nlohmann::json levels = nlohmann::json::parse(std::ifstream(content / "levels.json"));
        for (nlohmann::json& level : levels["levels"]) {
            level["minWallAmount"] = walls;
            level["maxWallAmount"] = walls;
            for (nlohmann::json& platforms : level["platforms"]) {
                platforms["minPlatformAmount"] = 1;
                platforms["maxPlatformAmount"] = 1;
            }
        }
        std::ofstream(content / "levels.json") << levels.dump(1);
        return content;
    }
};

// The handlers the log's clicks called, in order.
std::vector<std::string> Clicked(const std::string& log) {
    std::vector<std::string> handlers;
    for (const nlohmann::json& click : ParseEvents(log, "ui_click")) {
        handlers.push_back(click["handler"]);
    }
    return handlers;
}

TEST_F(ScreenClicksTest, TheSettingsGearFoldsOutTheSoundButtonWhichMutesAndShowsSoundOff) {
    const std::string log = Run(muteScript, "--frames 3600");
    EXPECT_THAT(Clicked(log), ElementsAre("OnClickSettingButton", "OnClickSoundButton"));
    EXPECT_THAT(SettingsWritten(log), Contains("VELMORA_SOUND=0"));
    const nlohmann::json stored = nlohmann::json::parse(std::ifstream(folder.Path() / "settings.json"));
    EXPECT_EQ(stored["ints"]["VELMORA_SOUND"], 0);

    // The last frame shows the sound-off button's slate face where the sound-on one's teal
    // face was (the same spot the script clicked).
    const Picture frame(folder.Path() / "frame.png");
    ASSERT_TRUE(frame.Loaded());
    const Rgb slate{0x50 / 255.0f, 0x60 / 255.0f, 0x7A / 255.0f};
    const Rgb seen = frame.At(30, 137);
    EXPECT_LE(Difference(seen, slate), 0.05f) << seen.r << " " << seen.g << " " << seen.b;
}

TEST_F(ScreenClicksTest, PlayOnTheTitleScreenStartsTheLevelAndNextOnTheEndGameScreenTheNextOne) {
    const std::string log = Run(playOnScript, "--frames 3600 --content " + Quoted(ShortLevels()));
    EXPECT_THAT(Clicked(log), ElementsAre("OnClickPlayButton", "OnClickPlayButton"));
    std::vector<int> built;
    for (const nlohmann::json& level : ParseEvents(log, "level_built")) {
        built.push_back(level["level"]);
    }
    EXPECT_THAT(built, ElementsAre(1, 2));
    EXPECT_THAT(SettingsWritten(log), Contains("VELMORA_SAVED_LEVEL=2"));
}

TEST_F(ScreenClicksTest, ReviveAndTheAdsCloseButtonAfterTheVideoPlayOnUntilTheNextBurst) {
    const std::filesystem::path settings = folder.Path() / "deployment.json";
    std::ofstream(settings) << R"({"ads": {"rewardedNetworks": ["MOBILE_ADS"]}})";
    const std::string log =
        Run(watchVideoScript, "--frames 1500 --test-level 1 --settings " + Quoted(settings) + " --content " +
                                  Quoted(ShortLevels(30)));
    EXPECT_THAT(Clicked(log), ElementsAre("OnClickReviveButton"));
    std::vector<std::string> videoSteps;
    for (const nlohmann::json& ad : ParseEvents(log, "ad")) {
        if (ad["kind"] == "rewarded" && ad["op"] != "request" && ad["op"] != "loaded") {
            videoSteps.push_back(ad["op"]);
        }
    }
    EXPECT_THAT(videoSteps, ElementsAre("show", "rewarded", "closed"));
    std::vector<std::string> states;
    for (const nlohmann::json& state : ParseEvents(log, "ingame_state")) {
        states.push_back(state["state"]);
    }
    EXPECT_THAT(states, ElementsAre("Ingame_Playing", "Ingame_Revive", "Ingame_Playing", "Ingame_GameOver"));
}

TEST_F(ScreenClicksTest,
       TheEndGameShareButtonCopiesTheBoastAndOpensThePictureAndTheBackgroundSetsTheReminder) {
    if (!OnPath("xclip")) {
        GTEST_SKIP() << "needs xclip (scripts/setup.sh installs it)";
    }
    StandInsOnPath({"xdg-open", "systemd-run", "systemctl"});
    const std::string log =
        Run(shareScript, "--frames 3600 --test-level 1 --content " + Quoted(ShortLevels()));
    EXPECT_THAT(Clicked(log), Contains("OnClickShareButton"));

    // The picture of the run's end, the size of the window, and what the opener was given.
    const std::filesystem::path picture = folder.Path() / "cache" / "velmora" / "Screenshot.png";
    const Picture taken(picture);
    ASSERT_TRUE(taken.Loaded()) << "no picture at " << picture;
    EXPECT_EQ(taken.Width(), 540);
    EXPECT_EQ(taken.Height(), 960);
    // It is the frame the run ended in: the level bar's orange circle shows at the left, and
    // the end-game screen's orange next button, which came later, is not there yet.
    const Rgb orange{0xFF / 255.0f, 0x8A / 255.0f, 0x3D / 255.0f};
    EXPECT_LE(Difference(taken.At(60, 835), orange), 0.05f) << "no level bar at the bottom";
    EXPECT_GT(Difference(taken.At(270, 462), orange), 0.2f) << "the end-game screen is in the picture";
    EXPECT_THAT(Calls("xdg-open.calls"), ElementsAre(picture.string()));
    std::ifstream clipboard(folder.Path() / "clipboard.txt");
    // No store page in this deployment: the boast alone, with nothing after it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(clipboard), {}),
              "Can you beat my score!!!\n" + picture.string());

    // Going to the background scheduled the reminder a day ahead under the game's own timer,
    // and the next start stopped that timer.
    const std::vector<std::string> scheduled = Calls("systemd-run.calls");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_THAT(scheduled[0], ::testing::HasSubstr("--user"));
    EXPECT_THAT(scheduled[0], ::testing::HasSubstr("--unit=velmora-reminder --description=Hey. What's up !!! "
                                                   "--on-calendar="));
    const std::optional<int64_t> fireAt = CalendarTimeOf(scheduled[0]);
    ASSERT_TRUE(fireAt) << scheduled[0];
    EXPECT_NEAR(static_cast<double>(*fireAt - Engine::SystemWallSeconds()), 86400.0, 120.0);
    EXPECT_THAT(scheduled[0],
                ::testing::EndsWith("notify-send --app-name=Velmora --icon=velmora -- Hey. What's up "
                                    "!!! Come back. There are new levels !!!"));
    EXPECT_THAT(Calls("first-run-systemctl.calls"),
                ElementsAre("--user stop velmora-reminder.timer", "--user stop velmora-reminder.timer"))
        << "at the start, and before the reminder replaces any other";
    EXPECT_THAT(Calls("systemctl.calls"), ElementsAre("--user stop velmora-reminder.timer"));
}

} // namespace
} // namespace Velmora::Testing
