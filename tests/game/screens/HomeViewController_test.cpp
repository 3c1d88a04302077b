// The home screen: its entrance from the closed pose, the level label, the fold-out settings
// row, the sound and music switches, and the buttons that leave the screen.
#include "game/screens/HomeViewController.h"

#include "game/screens/LoadingManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/ScreensFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// Close enough to the end of an animation: the last step stops a hair short of it.
constexpr float Arrived = 0.01f;

// The settings row (sound, music, rate, remove ads) out on screen, or folded away to the sides.
auto RowOut() {
    return ElementsAre(FloatNear(0.0f, Arrived), FloatNear(0.0f, Arrived), FloatNear(0.0f, Arrived),
                       FloatNear(0.0f, Arrived));
}
auto RowFolded() {
    // The first two fold away to the left and the last two to the right, hence the signs; the
    // order is the one SettingRowX returns.
    return ElementsAre(FloatNear(-200.0f, Arrived), FloatNear(-200.0f, Arrived), FloatNear(200.0f, Arrived),
                       FloatNear(200.0f, Arrived));
}

// The "Home" scene with the home screen shown.
class HomeScreenTest : public ScreensTest {
protected:
    // Drops the calls recorded while the scene loads and the screen opens, so serviceCalls holds
    // only what follows a test's own clicks.
    void ShowHome() {
        Load("Home");
        Views().OnShowView(ViewType::HOME_VIEW);
        serviceCalls.clear();
    }
    HomeViewController& Home() const { return *Views().HomeViewController(); }
    Engine::UiNode& Element(std::string_view name) const { return ScreensTest::Element(Home(), name); }
    Engine::Vector2 At(std::string_view name) const { return Element(name).rect.anchoredPosition; }
    // The x of the four elements of the settings row: sound, music, rate, remove ads.
    std::vector<float> SettingRowX() const {
        // Tests index this list, so the order is fixed: 0 and 2 are the pair that moves first, 1
        // and 3 the pair that follows 0.08 s later.
        return {At("soundButtonsTrans").x, At("musicButtonsTrans").x, At("rateAppButtonTrans").x,
                At("removeAdsButtonTrans").x};
    }
};

TEST_F(HomeScreenTest, DropsItsPanelsInAndGrowsTitleAndPlayButtonFromTheClosedPose) {
    ShowHome();
    Step(1);
    // One step on from where the close at creation put everything.
    EXPECT_GT(At("topPanelTrans").y, 150.0f);
    // Below 200 shows that the panel has left its closed pose, and the 150 above that it has not
    // jumped ahead.
    EXPECT_LT(At("topPanelTrans").y, 200.0f);
    EXPECT_LT(At("bottomPanelTrans").y, -400.0f);
    EXPECT_GT(At("bottomPanelTrans").y, -500.0f);
    EXPECT_LT(Element("gameNameTrans").rect.scale.x, 0.2f);
    // 30 frames in all are 0.5 s: the top panel and play button are done, while the slower bottom
    // panel and title must still be moving.
    Step(29);
    EXPECT_NEAR(At("topPanelTrans").y, 0.0f, Arrived) << "0.5 s";
    EXPECT_LT(At("bottomPanelTrans").y, -1.0f) << "0.75 s: still rising";
    EXPECT_NEAR(Element("playButtonTrans").rect.scale.x, 1.0f, Arrived) << "0.5 s";
    EXPECT_LT(Element("gameNameTrans").rect.scale.x, 0.99f) << "1 s: still growing";
    // 61 frames, just past the 1 s the title takes, which is the longest of these animations.
    Step(31);
    EXPECT_NEAR(At("bottomPanelTrans").y, 0.0f, Arrived);
    EXPECT_NEAR(Element("gameNameTrans").rect.scale.y, 1.0f, Arrived);
    // Compared exactly: the entrance must leave the row alone, not bring it back.
    EXPECT_THAT(SettingRowX(), ElementsAre(-200.0f, -200.0f, 200.0f, 200.0f)) << "folded away, not moved";
}

TEST_F(HomeScreenTest, ClosingPutsEverythingBackAtOnceAndSwitchesTheScreenOff) {
    ShowHome();
    Click(Home(), "OnClickSettingButton");
    Step(60);
    // Without the row out, the folded positions below would prove nothing about closing.
    ASSERT_THAT(SettingRowX(), RowOut());
    Views().OnShowView(ViewType::LEADERBOARD_VIEW);
    // No frame runs between the switch and these checks, so the closed pose has to be set within
    // OnShowView itself.
    EXPECT_FALSE(Home().Object().ActiveSelf());
    EXPECT_EQ(At("topPanelTrans"), Engine::Vector2(0.0f, 200.0f));
    EXPECT_EQ(At("bottomPanelTrans"), Engine::Vector2(0.0f, -500.0f));
    EXPECT_EQ(Element("gameNameTrans").rect.scale, Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(Element("playButtonTrans").rect.scale, Engine::Vector2(0.0f, 0.0f));
    EXPECT_THAT(SettingRowX(), ElementsAre(-200.0f, -200.0f, 200.0f, 200.0f));
}

// Back from the leaderboard the whole entrance plays again, with the row folded.
TEST_F(HomeScreenTest, TheLeaderboardsCloseButtonBringsTheHomeScreenBackFolded) {
    ShowHome();
    Click(Home(), "OnClickSettingButton");
    Step(60);
    Click(Home(), "OnClickLeaderboardButton");
    Step(5);
    Click(*Views().LeaderboardViewController(), "OnClickCloseButton");
    EXPECT_EQ(Views().ActiveViewType(), ViewType::HOME_VIEW);
    EXPECT_GT(At("topPanelTrans").y, 150.0f) << "dropping in again";
    Click(Home(), "OnClickSettingButton");
    Step(60);
    // Had the fold state survived the close, this press would fold in and leave the row off
    // screen.
    EXPECT_THAT(SettingRowX(), RowOut()) << "the first press folds out again";
    EXPECT_THAT(serviceCalls, ElementsAre("play button", "play button", "play button", "play button"));
}

struct LevelCase {
    const char* name;
    std::optional<int32_t> stored;
    LevelRule rule;
    const char* label;
};

class LevelLabelTest : public HomeScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelLabelTest, ShowsTheLevelThePlayButtonPlays) {
    // With no value the key is left unset, as on a first launch, rather than written as 0.
    if (GetParam().stored) {
        prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, *GetParam().stored);
    }
    // Rule and stored level both come before ShowHome, since the label is read straight after it
    // with no frame in between.
    levelRule = GetParam().rule;
    ShowHome();
    EXPECT_EQ(Text(Home(), "currentLevelText"), GetParam().label);
}

// A stored number no level answers to (a hand-edited file, or one past the last level) names
// the level that is played instead.
INSTANTIATE_TEST_SUITE_P(
    Stored, LevelLabelTest,
    ::testing::Values(LevelCase{"Seven", 7, {}, "LEVEL: 7"},
                      LevelCase{"NoneStored", std::nullopt, {}, "LEVEL: 1"},
                      LevelCase{"High", 1234567, {}, "LEVEL: 1234567"},
                      LevelCase{"BelowOne", -5, {}, "LEVEL: 1"},
                      LevelCase{"PastTheLargestLevel", 2147483647, {}, "LEVEL: 2147483646"},
                      LevelCase{"PastTheLastLevel", 30, {.highestLevel = 29}, "LEVEL: 29"},
                      LevelCase{"DesignersTestLevel", 3, {.testingLevel = 12}, "LEVEL: 12"}),
    Engine::Testing::CaseName{});

TEST_F(HomeScreenTest, SettingsPressesAlternateOutAndInWithTheSecondPairALittleLater) {
    ShowHome();
    Click(Home(), "OnClickSettingButton");
    // Only the sound and rate holders have started after one frame; the other two are compared
    // exactly because they must not have moved at all.
    Step(1);
    std::vector<float> x = SettingRowX();
    EXPECT_GT(x[0], -200.0f);
    EXPECT_LT(x[2], 200.0f);
    EXPECT_EQ(x[1], -200.0f) << "the music holder waits 0.08 s";
    EXPECT_EQ(x[3], 200.0f);
    // Six frames are 0.1 s, past the 0.08 s wait, so the second pair is now moving as well.
    Step(5);
    EXPECT_GT(SettingRowX()[1], -200.0f);
    EXPECT_LT(SettingRowX()[3], 200.0f);
    Step(40);
    EXPECT_THAT(SettingRowX(), RowOut()) << "out";
    Click(Home(), "OnClickSettingButton");
    Step(40);
    EXPECT_THAT(SettingRowX(), RowFolded()) << "in";
    Click(Home(), "OnClickSettingButton");
    Step(40);
    EXPECT_THAT(SettingRowX(), RowOut()) << "out again";
}

// A second press while the row still slides out folds it in from where it is; the first fold's
// later pair still starts moving out, and the second fold takes over when its own pair starts.
TEST_F(HomeScreenTest, ASecondPressMidSlideFoldsBackFromWhereTheRowIs) {
    ShowHome();
    Click(Home(), "OnClickSettingButton");
    // 8 frames are 0.133 s: the sound holder is on its way, and the music holder, which waited
    // 0.08 s, has been moving for about 0.05 s.
    Step(8);
    const float soundMidway = At("soundButtonsTrans").x;
    const float musicMidway = At("musicButtonsTrans").x;
    ASSERT_GT(soundMidway, -200.0f);
    ASSERT_LT(soundMidway, 0.0f);
    Click(Home(), "OnClickSettingButton");
    // No frame runs after the click, so the new slide takes its first step inside the handler.
    EXPECT_LT(At("soundButtonsTrans").x, soundMidway) << "turned back at once";
    EXPECT_GT(At("soundButtonsTrans").x, -200.0f) << "from where it was, not from a fixed start";
    // Two frames are 0.033 s, less than the 0.08 s the second fold's later pair waits, so nothing
    // opposes the music holder yet.
    Step(2);
    EXPECT_GT(At("musicButtonsTrans").x, musicMidway) << "the first fold still moves the music holder out";
    Step(60);
    EXPECT_THAT(SettingRowX(), RowFolded());
}

// One switch of the settings row: its handler, the two buttons it swaps, the call it must make and
// the flag that call sets.
struct SwitchCase {
    const char* name;
    const char* handler;
    const char* onButton;
    const char* offButton;
    const char* toggle;
    // A pointer to a member, so one test body reads soundOff or musicOff through Sound().*c.off.
    bool FakeSound::*off;
};

class SwitchTest : public HomeScreenTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    bool Shown(const char* button) const { return Element(button).visible; }
};

TEST_P(SwitchTest, ClicksFirstThenTogglesAndShowsTheButtonOfTheNewSetting) {
    const SwitchCase& c = GetParam();
    ShowHome();
    EXPECT_TRUE(Shown(c.onButton));
    EXPECT_FALSE(Shown(c.offButton));
    Click(Home(), c.handler);
    EXPECT_TRUE(Sound().*c.off);
    EXPECT_FALSE(Shown(c.onButton));
    EXPECT_TRUE(Shown(c.offButton));
    EXPECT_THAT(serviceCalls, ElementsAre("play button", c.toggle)) << "heard before the switch";
    // The second press has to undo the first, so the handler toggles rather than only switching
    // off.
    Click(Home(), c.handler);
    EXPECT_TRUE(Shown(c.onButton));
    EXPECT_FALSE(Shown(c.offButton));
}

TEST_P(SwitchTest, AScreenShownWithTheSettingOffShowsTheOffButton) {
    const SwitchCase& c = GetParam();
    // ShowHome is not used because it would show the screen first. Setting the flag directly,
    // without a toggle, leaves only the opening of the screen to pick the button.
    Load("Home");
    Sound().*c.off = true;
    Views().OnShowView(ViewType::HOME_VIEW);
    EXPECT_FALSE(Shown(c.onButton));
    EXPECT_TRUE(Shown(c.offButton));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"Sound", "OnClickSoundButton", "soundOnButtonTrans", "soundOffButtonTrans",
                                 "toggle sound", &FakeSound::soundOff},
                      SwitchCase{"Music", "OnClickMusicButton", "musicOnButtonTrans", "musicOffButtonTrans",
                                 "toggle music", &FakeSound::musicOff}),
    Engine::Testing::CaseName{});

TEST_F(HomeScreenTest, TheSoundOffClickIsPlayedBeforeTheMuteAndTheNextOneWhileMuted) {
    ShowHome();
    Click(Home(), "OnClickSoundButton");
    // The click sound comes before the toggle, so the press that turns sound back on is itself
    // still muted.
    Click(Home(), "OnClickSoundButton");
    EXPECT_THAT(serviceCalls,
                ElementsAre("play button", "toggle sound", "play button (muted)", "toggle sound"));
}

TEST_F(HomeScreenTest, ShareAndRateReachTheirServicesAndRemoveAdsOnlyClicks) {
    ShowHome();
    Click(Home(), "OnClickShareButton");
    Click(Home(), "OnClickRateAppButton");
    Click(Home(), "OnClickRemoveAdsButton");
    // Three clicks, four entries: sharing adds one, opening the store page is recorded by the
    // opener, and the remove-ads button adds nothing but its click.
    EXPECT_THAT(serviceCalls, ElementsAre("play button", "share screenshot", "play button", "play button"));
    EXPECT_THAT(opener.opened, ElementsAre(FakeShare::StoreUrl));
    std::vector<std::string> clicked;
    for (const auto& event : Events("ui_click")) {
        clicked.push_back(event["handler"]);
    }
    EXPECT_THAT(clicked, ElementsAre("OnClickShareButton", "OnClickRateAppButton", "OnClickRemoveAdsButton"));
}

TEST_F(HomeScreenTest, PlayLeavesForTheLoadingSceneAfterAQuarterSecond) {
    ShowHome();
    LoadingManager::SetTargetScene("");
    Click(Home(), "OnClickPlayButton");
    // 14 frames are 0.233 s, within the delay; the two after that make 0.267 s and let the load
    // run.
    Step(14);
    EXPECT_EQ(ActiveScene(), "Home");
    Step(2);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(LoadingManager::TargetScene(), "Ingame");
    ASSERT_EQ(Events("scene_load").size(), 1u);
    EXPECT_EQ(Events("scene_load")[0]["target"], "Ingame");
}

// The home screen closes with its pending load: nothing is loaded, and the target is untouched.
TEST_F(HomeScreenTest, PlayThenLeaderboardWithinAQuarterSecondLoadsNothing) {
    ShowHome();
    LoadingManager::SetTargetScene("Home");
    Click(Home(), "OnClickPlayButton");
    // 0.167 s into the delay, so the load is still waiting when the leaderboard takes over.
    Step(10);
    Click(Home(), "OnClickLeaderboardButton");
    Step(60);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(Views().ActiveViewType(), ViewType::LEADERBOARD_VIEW);
    // The play button would have set "Ingame", so "Home" still standing shows that the pending
    // load did nothing.
    EXPECT_EQ(LoadingManager::TargetScene(), "Home");
    EXPECT_THAT(Events("scene_load"), IsEmpty());
}

} // namespace
} // namespace Velmora::Testing
