// The desktop's mobile ads: its events come on a thread of its own, earned reward before
// closed for a video watched to the end, and the app's pause option decides whether game
// time stops behind an ad.
#include "engine/ads/SimulatedMobileAds.h"
#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

class SimulatedMobileAdsTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 32.0f;

    // The cover and the ads share the runtime's clock, and both have to be added to it for their
    // time to pass in Step.
    SimulatedMobileAdsTest() {
        runtime.AddSystem(cover);
        runtime.AddSystem(ads);
    }
    // Counts unscaled time, since with the pause option on game time stops behind an ad and the
    // loop would hang.
    void StepSeconds(double seconds) {
        const double until = runtime.GetClock().UnscaledTime() + seconds;
        while (runtime.GetClock().UnscaledTime() < until) {
            runtime.Step(FrameSeconds);
        }
    }
    // Notes an event with whether it came on the main thread.
    std::function<void()> Noting(std::string what) {
        // The text is captured by copy because the handler runs long after Noting has returned.
        return [this, what] {
            Note(what);
        };
    }
    // Called from the ads' own thread as well as from the test's, so the list is touched only
    // under the lock.
    void Note(const std::string& what) {
        const std::lock_guard lock(mutex);
        events.push_back(what + (std::this_thread::get_id() == mainThread ? " on main" : " elsewhere"));
    }
    // Returns a copy taken under the lock, so a matcher can go through it while another event
    // arrives.
    std::vector<std::string> Events() {
        const std::lock_guard lock(mutex);
        return events;
    }

    // Taken while the fixture is being built, which happens on the thread that later steps the
    // runtime.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> events;
    Runtime runtime;
    AdCover cover{runtime.GetClock()};
    // Declared last and so destroyed first, while the mutex and the list that its handlers write
    // to still exist.
    SimulatedMobileAds ads{runtime.GetClock(), cover, SimulatedAdSettings{}};
};

TEST_F(SimulatedMobileAdsTest, InitialisationCompletesElsewhereAndTheExecutorRunsOnTheMainThread) {
    ads.Initialize([this](const MobileAdsInitializationStatus&) {
        Note("initialised");
        ads.RunInFrameLoop(Noting("in frame"));
    });
    // The event comes from another thread, so the test steps until it is there instead of counting
    // frames.
    while (Events().empty()) {
        runtime.Step(FrameSeconds);
    }
    EXPECT_THAT(Events(), ElementsAre("initialised elsewhere"));
    // What the handler queued runs inside a step, which is how it gets back to the main thread.
    runtime.Step(FrameSeconds);
    EXPECT_THAT(Events(), ElementsAre("initialised elsewhere", "in frame on main"));
}

struct VideoCase {
    std::string name;
    double closeAfter; // seconds of the video on show; it lasts 5
    bool pauseOption;
    std::vector<std::string> events;
};

class SimulatedRewardedTest : public SimulatedMobileAdsTest,
                              public ::testing::WithParamInterface<VideoCase> {};

TEST_P(SimulatedRewardedTest, RaisesTheVideosEventsElsewhereAndReloadsFromInsideThem) {
    const VideoCase& c = GetParam();
    ads.SetAppPauseWhileCovered(c.pauseOption);
    std::unique_ptr<MobileRewardedAd> video = ads.CreateRewardedAd("unit");
    video->SubscribeUserEarnedReward([this](const MobileAdsReward&) { Note("earned"); });
    // A handler may load the same object again, as the game's does.
    video->SubscribeClosed([this, &video] {
        Note("closed");
        video->LoadAd(AdRequest::Builder().Build());
    });
    video->Show();
    EXPECT_FALSE(cover.Covering()) << "nothing loaded: nothing shown";
    video->LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(video->IsLoaded());
    // The 0.5 s are 16 whole frames. The state is asked for directly, so no further frame is
    // needed for a callback.
    StepSeconds(0.5);
    ASSERT_TRUE(video->IsLoaded());

    video->Show();
    ASSERT_TRUE(cover.Covering());
    EXPECT_FALSE(video->IsLoaded()) << "a show uses the load up";
    const double gameTime = runtime.GetClock().Time();
    StepSeconds(c.closeAfter);
    // Over 2 s on show, game time gains about 2 s without the pause option and next to nothing
    // with it; half a second separates the two.
    EXPECT_EQ(runtime.GetClock().Time() > gameTime + 0.5, !c.pauseOption);
    cover.Close();
    // The reward is raised while the video is still on show, once its 5 s have passed: closing at
    // 5.5 s finds one event already noted, closing at 2 s none.
    EXPECT_EQ(Events().size(), c.closeAfter > 5.0 ? 1u : 0u) << "closed is raised in the next input phase";
    runtime.Step(FrameSeconds);
    EXPECT_EQ(Events(), c.events);
    // The closed handler asked for a new load, and this gives it the time to finish.
    StepSeconds(0.6);
    EXPECT_TRUE(video->IsLoaded()) << "the load asked for inside the closed event";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, SimulatedRewardedTest,
    ::testing::Values(VideoCase{"WatchedToTheEnd", 5.5, true, {"earned elsewhere", "closed elsewhere"}},
                      VideoCase{"ClosedEarly", 2.0, true, {"closed elsewhere"}},
                      VideoCase{"WithoutThePauseGameTimeRuns", 2.0, false, {"closed elsewhere"}}),
    Engine::Testing::CaseName{});

TEST_F(SimulatedMobileAdsTest, AnEmptyFillNeverLoadsAndADestroyedAdRaisesNothing) {
    SimulatedAdSettings settings;
    settings.fill = AdFill::Empty;
    // A second ad system on the same clock and cover, so one stretch of frames serves both the
    // empty and the filled load.
    SimulatedMobileAds empty(runtime.GetClock(), cover, settings);
    runtime.AddSystem(empty);
    std::unique_ptr<MobileInterstitialAd> never = empty.CreateInterstitialAd("unit");
    never->LoadAd(AdRequest::Builder().Build());
    std::unique_ptr<MobileInterstitialAd> shown = ads.CreateInterstitialAd("unit");
    shown->SubscribeClosed(Noting("closed"));
    shown->LoadAd(AdRequest::Builder().Build());
    StepSeconds(1.0);
    EXPECT_FALSE(never->IsLoaded());
    ASSERT_TRUE(shown->IsLoaded());
    shown->Show();
    // Destroyed while it covers the game, so the close that follows has a subscribed handler it
    // must not call.
    shown->Destroy();
    cover.Close();
    StepSeconds(0.5);
    EXPECT_TRUE(Events().empty());
    // The runtime outlives this local object and refers to it, so it has to be taken out before
    // the test returns.
    runtime.RemoveSystem(empty);
}

TEST_F(SimulatedMobileAdsTest, ABannerShowsAtItsPlaceOnceLoaded) {
    std::unique_ptr<MobileBannerView> banner =
        ads.CreateBannerView("unit", MobileAdSize::SmartBanner, MobileAdPosition::Bottom);
    banner->LoadAd(AdRequest::Builder().Build());
    // There is no show call for a banner: loading it is what puts it up, once the load has
    // finished.
    EXPECT_EQ(ads.BannerOnShow(), std::nullopt);
    StepSeconds(0.6);
    EXPECT_EQ(ads.BannerOnShow(), MobileAdPosition::Bottom);
    banner->Destroy();
    // No frame is stepped in between, so destroying a banner takes it down at once.
    EXPECT_EQ(ads.BannerOnShow(), std::nullopt);
}

} // namespace
} // namespace Engine::Testing
