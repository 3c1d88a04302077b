// The mobile ads' adapter over the desktop's simulated network: readiness checks ask for a
// load, the interstitial is made afresh, the video waits real time before its show and counts
// as watched only when its reward came before its close, told from the network's own thread.
#include "game/services/MobileAdsController.h"

#include "engine/ads/SimulatedMobileAds.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/services/ServicesManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/RecordingAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;

class MobileAdsControllerTest : public Engine::Testing::EngineTest {
protected:
    static constexpr float Frame = 1.0f / 32.0f;

    MobileAdsControllerTest() {
        runtime.GetClock().SetFixedDeltaTime(0.0f);
        runtime.AddSystem(cover);
        runtime.AddSystem(network);
        Engine::EventLog::SetSink(&log, &runtime.GetClock());
        Engine::GameObject& services = runtime.CreateObject("ServicesManager");
        ads = &services.CreateChild("AdManager").AddComponent<RecordingAds>();
        services.AddComponent<ServicesManager>(Engine::Ref<RecordingAds>(*ads), ServiceRef<SoundService>{},
                                               ServiceRef<ShareService>{}, ServiceRef<LeaderboardService>{});
        adapter = &services.CreateChild("MobileAdsController")
                       .AddComponent<MobileAdsController>(network, MobileAdsController::Settings{});
        runtime.Step(Frame);
    }
    ~MobileAdsControllerTest() override {
        // The adapter lets its ad objects go before the network does.
        runtime.DestroyImmediate(adapter->Object());
        Engine::EventLog::SetSink(nullptr, nullptr);
        runtime.RemoveSystem(network);
        runtime.RemoveSystem(cover);
    }
    void StepSeconds(double seconds) {
        const double until = runtime.GetClock().UnscaledTime() + seconds;
        while (runtime.GetClock().UnscaledTime() + 1e-6 < until) {
            runtime.Step(Frame);
        }
    }
    // The `ad` events logged since the last call, as "<kind> <op>".
    std::vector<std::string> AdEvents() {
        std::vector<std::string> events;
        for (const nlohmann::json& event : ParseEvents(log.str(), "ad")) {
            events.push_back(event.at("kind").get<std::string>() + " " + event.at("op").get<std::string>());
            EXPECT_EQ(event.at("network"), "mobile_ads");
        }
        log.str("");
        return events;
    }

    std::ostringstream log;
    Engine::AdCover cover{runtime.GetClock()};
    Engine::SimulatedMobileAds network{runtime.GetClock(), cover, Engine::SimulatedAdSettings{}};
    RecordingAds* ads = nullptr;
    MobileAdsController* adapter = nullptr;
};

TEST_F(MobileAdsControllerTest, ReadinessChecksAskForALoadWhileNothingIsLoaded) {
    EXPECT_FALSE(adapter->IsRewardedVideoReady());
    EXPECT_FALSE(adapter->IsInterstitialReady());
    StepSeconds(0.25);
    // Asked while loading: a fresh interstitial replaces the one loading.
    EXPECT_FALSE(adapter->IsInterstitialReady());
    EXPECT_THAT(AdEvents(), ElementsAre("rewarded request", "interstitial request", "interstitial request"));
    StepSeconds(0.3);
    EXPECT_TRUE(adapter->IsRewardedVideoReady());
    EXPECT_THAT(AdEvents(), ElementsAre("rewarded loaded")) << "the replacement takes its own time";
    StepSeconds(0.3);
    EXPECT_TRUE(adapter->IsInterstitialReady());
    EXPECT_THAT(AdEvents(), ElementsAre("interstitial loaded")) << "the replaced one never";
}

TEST_F(MobileAdsControllerTest, AVideoIsWatchedOnlyWhenItsRewardCameBeforeItsCloseToldFromTheNetworksThread) {
    // Watched to the end, then one closed early: the reward of the first does not carry over.
    for (const double closeAfter : {5.5, 2.0}) {
        adapter->RequestRewardedVideo();
        StepSeconds(0.6);
        // The delay is real time: it passes while game time stands still.
        runtime.GetClock().SetTimeScale(0.0f);
        adapter->ShowRewardedVideo(0.25f);
        StepSeconds(0.25 - Frame);
        EXPECT_FALSE(cover.Covering());
        StepSeconds(Frame);
        ASSERT_TRUE(cover.Covering());
        runtime.GetClock().SetTimeScale(1.0f);
        StepSeconds(closeAfter);
        cover.Close();
        StepSeconds(Frame);
    }
    EXPECT_THAT(ads->Outcomes(), ElementsAre(true, false));
    EXPECT_THAT(ads->OnOtherThread(), ElementsAre(true, true));
    StepSeconds(0.6);
    EXPECT_TRUE(adapter->IsRewardedVideoReady()) << "loaded again after each close";
}

// The revive screen waits for the video's outcome: one never shown was not watched.
TEST_F(MobileAdsControllerTest, ShowsWithNothingLoadedAskForALoadAndAVideoCountsAsNotWatched) {
    adapter->ShowRewardedVideo(0.0f);
    adapter->ShowInterstitial(0.0f);
    StepSeconds(2 * Frame);
    EXPECT_FALSE(cover.Covering());
    EXPECT_THAT(AdEvents(), ElementsAre("rewarded request", "interstitial request"));
    EXPECT_THAT(ads->Outcomes(), ElementsAre(false));
}

TEST_F(MobileAdsControllerTest, AClosedInterstitialAsksForTheNextOne) {
    adapter->RequestInterstitial();
    StepSeconds(0.6);
    adapter->ShowInterstitial(0.5f);
    StepSeconds(0.5 + Frame);
    ASSERT_TRUE(cover.Covering());
    AdEvents();
    cover.Close();
    StepSeconds(2 * Frame);
    EXPECT_THAT(AdEvents(), ElementsAre("interstitial closed", "interstitial request"));
    EXPECT_TRUE(ads->Outcomes().empty());
}

} // namespace
} // namespace Velmora::Testing
