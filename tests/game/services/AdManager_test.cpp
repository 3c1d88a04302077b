#include "game/services/AdManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeRewardedVideoNetwork.h"
#include "tests/support/ScreenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

TEST(AdManagerTest, RewardedVideoIsReadyWhenAnyNetworkHasOne) {
    struct Case {
        std::vector<bool> networks;
        bool ready;
    };
    const Case cases[] = {
        {{}, false},           {{false}, false},      {{true}, true}, {{false, false}, false},
        {{false, true}, true}, {{true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.networks));
        std::deque<FakeRewardedVideoNetwork> networks(c.networks.size());
        AdManager ads;
        for (size_t i = 0; i < networks.size(); ++i) {
            networks[i].SetReady(c.networks[i]);
            ads.AddRewardedNetwork(networks[i]);
        }
        EXPECT_EQ(ads.IsRewardedVideoAdReady(), c.ready);
    }
}

TEST(AdManagerTest, ReadinessIsAskedAtEachCall) {
    FakeRewardedVideoNetwork network;
    AdManager ads;
    ads.AddRewardedNetwork(network);
    EXPECT_FALSE(ads.IsRewardedVideoAdReady());
    network.SetReady(true);
    EXPECT_TRUE(ads.IsRewardedVideoAdReady());
}

struct HandOverCase {
    std::string name;
    std::vector<bool> closes; // each video shown closes at once, watched to the end or not
    IngameState state;
    ViewType shown;
    bool continues;
    bool endsTheRun;
};

class AdHandOverTest : public ScreenFixture, public ::testing::WithParamInterface<HandOverCase> {};

// A closed video changes the game only on the ads' next frame, once, and only while the run
// waits for its revive.
TEST_P(AdHandOverTest, HandsTheLastVideosOutcomeToTheRevivingRunOnTheNextFrame) {
    const HandOverCase& c = GetParam();
    flow.state = c.state;
    Views().OnShowView(c.shown);
    rewardedVideo.SetReady(true);
    for (const bool watched : c.closes) {
        rewardedVideo.SetWatched(watched);
        ServicesManager::Ads().ShowRewardedVideoAd();
    }
    EXPECT_TRUE(flow.continues.empty() && flow.gameOvers.empty()) << "nothing within the call";
    Step();
    const std::vector<double> handedOver{Now()};
    Step(3);
    EXPECT_EQ(flow.continues, c.continues ? handedOver : std::vector<double>{});
    EXPECT_EQ(flow.gameOvers, c.endsTheRun ? handedOver : std::vector<double>{});
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, AdHandOverTest,
    ::testing::Values(
        HandOverCase{
            "WatchedRevives", {true}, IngameState::Ingame_Revive, ViewType::REVIVE_VIEW, true, false},
        HandOverCase{
            "AbandonedEndsTheRun", {false}, IngameState::Ingame_Revive, ViewType::REVIVE_VIEW, false, true},
        HandOverCase{"WatchedWhilePlayingDoesNothing",
                     {true},
                     IngameState::Ingame_Playing,
                     ViewType::INGAME_VIEW,
                     false,
                     false},
        HandOverCase{"WatchedAfterTheRunEndedDoesNothing",
                     {true},
                     IngameState::Ingame_GameOver,
                     ViewType::ENDGAME_VIEW,
                     false,
                     false},
        HandOverCase{"AbandonedAfterTheRunEndedDoesNothing",
                     {false},
                     IngameState::Ingame_GameOver,
                     ViewType::REVIVE_VIEW,
                     false,
                     false},
        // The revive screen has gone (the end-game screen is about to replace it).
        HandOverCase{"AbandonedOffTheReviveScreenDoesNothing",
                     {false},
                     IngameState::Ingame_Revive,
                     ViewType::ENDGAME_VIEW,
                     false,
                     false},
        HandOverCase{"OfTwoClosesTheLastCounts",
                     {false, true},
                     IngameState::Ingame_Revive,
                     ViewType::REVIVE_VIEW,
                     true,
                     false},
        HandOverCase{"OfTwoClosesTheLastCountsEitherWay",
                     {true, false},
                     IngameState::Ingame_Revive,
                     ViewType::REVIVE_VIEW,
                     false,
                     true}),
    Engine::Testing::CaseName{});

} // namespace
} // namespace Velmora::Testing
