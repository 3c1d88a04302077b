// Travel between scenes through "Loading": the screens' LoadScene, the loading manager's
// progress steps and background load, and the loading screen's bar and percentage.
#include "game/screens/LoadingManager.h"
#include "game/screens/LoadingViewController.h"
#include "tests/support/ScreensFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::SizeIs;

// What the loading screen showed in one frame of the loading scene.
struct LoadingFrame {
    std::string text;
    float fill = 0.0f;
};

// A trip that starts from a screen's button and ends when the target scene is active.
class SceneTravelTest : public ScreensTest {
protected:
    LoadingViewController& LoadingScreen() const { return *Views().LoadingViewController(); }

    // Runs frames until the loading scene has come and gone; what the loading screen showed in
    // each frame of it.
    std::vector<LoadingFrame> TravelThroughLoading() {
        for (int frame = 0; ActiveScene() != "Loading"; ++frame) {
            if (frame > 60) {
                ADD_FAILURE() << "the loading scene never came";
                return {};
            }
            Step();
        }
        std::vector<LoadingFrame> shown;
        while (ActiveScene() == "Loading") {
            if (shown.size() > 120) {
                ADD_FAILURE() << "the loading scene never ended";
                break;
            }
            Step();
            shown.push_back({Text(LoadingScreen(), "loadingPercentText"),
                             Element(LoadingScreen(), "loadingSliderImage").image->fill});
        }
        return shown;
    }

    // "2%", "4%", ... "96%".
    static std::vector<std::string> Percentages() {
        std::vector<std::string> texts;
        for (int percent = 2; percent <= 96; percent += 2) {
            texts.push_back(std::to_string(percent) + "%");
        }
        return texts;
    }
    static std::vector<std::string> Texts(const std::vector<LoadingFrame>& frames) {
        std::vector<std::string> texts;
        for (const LoadingFrame& frame : frames) {
            texts.push_back(frame.text);
        }
        return texts;
    }
};

// One frame to show the loading screen, 48 steps one frame each, one frame for the background
// load; the bar stands at 96% while the target loads and the screen stays up until the target
// shows its own.
TEST_F(SceneTravelTest, HomeToIngameShowsFortyEightWholePercentagesAndArrives) {
    Load("Home");
    Views().OnShowView(ViewType::HOME_VIEW);
    Click(*Views().HomeViewController(), "OnClickPlayButton");
    const std::vector<LoadingFrame> shown = TravelThroughLoading();

    EXPECT_EQ(ActiveScene(), "Ingame");
    EXPECT_EQ(Views().ActiveViewType(), ViewType::LOADING_VIEW);
    ASSERT_THAT(shown, SizeIs(50));
    const Engine::UiTree layout = ScreenTree(ViewType::LOADING_VIEW);
    EXPECT_EQ(shown.front().text, layout[layout.Find("loadingPercentText")].label.value().text)
        << "the layout's text, untouched by the show";
    EXPECT_EQ(shown.front().fill, 0.0f);
    const std::vector<std::string> texts = Texts(shown);
    EXPECT_THAT(std::vector<std::string>(texts.begin() + 1, texts.end() - 1),
                ElementsAreArray(Percentages()));
    EXPECT_EQ(texts.back(), "96%");
    EXPECT_NEAR(shown.back().fill, 0.96f, 1e-5f);
    EXPECT_THAT(Events("loading"), SizeIs(48));
    std::vector<std::string> loaded;
    for (const auto& event : Events("scene_loaded")) {
        loaded.push_back(event["name"]);
    }
    EXPECT_THAT(loaded, ElementsAre("Home", "Loading", "Ingame"));
}

TEST_F(SceneTravelTest, ASecondTripStartsFromAnEmptyBarWithTheLastTripsTextForOneFrame) {
    Load("Home");
    Views().OnShowView(ViewType::HOME_VIEW);
    Click(*Views().HomeViewController(), "OnClickPlayButton");
    TravelThroughLoading();
    Views().OnShowView(ViewType::ENDGAME_VIEW);
    Click(*Views().EndGameViewController(), "OnClickHomeButton");
    const std::vector<LoadingFrame> shown = TravelThroughLoading();

    EXPECT_EQ(ActiveScene(), "Home");
    ASSERT_THAT(shown, SizeIs(50));
    EXPECT_EQ(shown[0].text, "96%");
    EXPECT_EQ(shown[0].fill, 0.0f);
    EXPECT_EQ(shown[1].text, "2%");
    EXPECT_NEAR(shown[1].fill, 0.02f, 1e-6f);
}

// The game started in the loading scene itself: no screen named a target.
TEST_F(SceneTravelTest, ALoadingSceneWithoutATargetGoesOnToTheTitleScreen) {
    LoadingManager::SetTargetScene("");
    Load("Loading");
    Step(60);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(LoadingManager::TargetScene(), "");
}

TEST_F(SceneTravelTest, ClosingTheLoadingScreenEmptiesItsBar) {
    Load("Home");
    Views().OnShowView(ViewType::LOADING_VIEW);
    LoadingScreen().SetLoadingAmount(0.5f);
    Views().OnShowView(ViewType::HOME_VIEW);
    EXPECT_FALSE(LoadingScreen().Object().ActiveSelf());
    EXPECT_EQ(Element(LoadingScreen(), "loadingSliderImage").image->fill, 0.0f);
    EXPECT_EQ(Text(LoadingScreen(), "loadingPercentText"), "50%");
}

struct PercentCase {
    const char* name;
    float amount;
    const char* text;
};

class PercentTextTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentTextTest, RoundsTheFloatPercentageToHundredthsHalvesToEven) {
    EXPECT_EQ(LoadingViewController::PercentText(GetParam().amount), GetParam().text);
}

// 0.00125f and 0.00375f make exactly 0.125 and 0.375 in float (in double they read a hair
// below); halves go to the even hundredth.
INSTANTIATE_TEST_SUITE_P(Amounts, PercentTextTest,
                         ::testing::Values(PercentCase{"Nothing", 0.0f, "0%"},
                                           PercentCase{"FirstStep", 0.02f, "2%"},
                                           PercentCase{"FifthStepSum", 0.099999994f, "10%"},
                                           PercentCase{"Half", 0.5f, "50%"}, PercentCase{"All", 1.0f, "100%"},
                                           PercentCase{"TwoDecimals", 0.123456f, "12.35%"},
                                           PercentCase{"HalfDownToEven", 0.00125f, "0.12%"},
                                           PercentCase{"HalfUpToEvenInFloat", 0.00375f, "0.38%"}),
                         Engine::Testing::CaseName{});

} // namespace
} // namespace Velmora::Testing
