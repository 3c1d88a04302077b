// The ad service's adapter: it keeps checking the initialisation, retries the banner every five
// seconds, keeps one loaded flag per placement by the callbacks' rules, tells the ads how a
// video ended and renews failed loads after a growing pause.
#include "game/services/AdsServiceController.h"

#include "engine/core/GameObject.h"
#include "game/services/ServicesManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using State = Engine::AdServiceShowCompletionState;

// The service as the adapter sees it: every call noted as "<call>@<game seconds>".
class RecordingAdServiceSdk final : public Engine::AdServiceSdk {
public:
    // The clock is kept by reference, so a noted call carries the game time of the moment it
    // arrives; the clock must outlive this object.
    explicit RecordingAdServiceSdk(const Engine::Clock& frameClock) : clock(frameClock) {}

    void Initialize(const std::string& gameId, bool testMode,
                    Engine::AdServiceInitializationListener*) override {
        // " test" is added just when test mode is on, so an expected "initialize 42" also checks
        // that the adapter passed false. The listener is dropped: no initialisation callback
        // arrives from here, and the adapter has to find out by asking IsInitialized.
        Note("initialize " + gameId + (testMode ? " test" : ""));
    }
    // Empty means not initialised at any time. The 1e-6 absorbs rounding in the summed frame
    // times, so a check made at the very moment initializedAt names counts as initialised.
    bool IsInitialized() const override { return initializedAt && clock.Time() + 1e-6 >= *initializedAt; }
    void Load(const std::string& placementId, Engine::AdServiceLoadListener&) override {
        // The request is noted and left unanswered; a test that wants a result calls the adapter's
        // load callbacks itself.
        Note("load " + placementId);
    }
    void Show(const std::string& placementId, Engine::AdServiceShowListener&) override {
        Note("show " + placementId);
    }
    void LoadBanner(const std::string& placementId) override { Note("load banner " + placementId); }
    bool IsBannerLoaded() const override { return bannerLoaded; }
    void SetBannerPosition(Engine::AdServiceBannerPosition) override { Note("position"); }
    void ShowBanner(const std::string& placementId) override { Note("show banner " + placementId); }
    void HideBanner(bool) override {}
    void Forget(const Engine::AdServiceInitializationListener*, const Engine::AdServiceLoadListener*,
                const Engine::AdServiceShowListener*) override {}

    // The calls made, without the times, or with them.
    std::vector<std::string> Calls() const {
        std::vector<std::string> names;
        for (const auto& [call, at] : calls) {
            names.push_back(call);
        }
        return names;
    }
    std::vector<std::string> TimedCalls() const {
        std::vector<std::string> timed;
        for (const auto& [call, at] : calls) {
            // Seconds become whole hundredths, rounded to the nearest: 5.5 s gives 550.0 + 0.5,
            // cut to "@550".
            timed.push_back(call + "@" + std::to_string(static_cast<int>(at * 100.0 + 0.5)));
        }
        return timed;
    }

    std::optional<double> initializedAt;
    bool bannerLoaded = false;
    std::vector<std::pair<std::string, double>> calls;

private:
    void Note(std::string call) { calls.emplace_back(std::move(call), clock.Time()); }
    const Engine::Clock& clock;
};

// Builds the adapter on the recording service, beside a registry that holds the recording ads.
// What the adapter asks of the service is read from sdk, what it reports to the ads from
// ads->Outcomes().
class AdsServiceControllerTest : public Engine::Testing::EngineTest {
protected:
    // 1/32 s frames: every delay here is a whole number of them.
    static constexpr float Frame = 1.0f / 32.0f;

    AdsServiceControllerTest() {
        runtime.GetClock().SetFixedDeltaTime(0.0f);
        Engine::GameObject& services = runtime.CreateObject("ServicesManager");
        ads = &services.CreateChild("AdManager").AddComponent<RecordingAds>();
        // The adapter is given nothing but the service and its settings, so the ads it reports to
        // are registered here, before it is created. The other three references stay empty.
        services.AddComponent<ServicesManager>(Engine::Ref<RecordingAds>(*ads), ServiceRef<SoundService>{},
                                               ServiceRef<ShareService>{}, ServiceRef<LeaderboardService>{});
        AdsServiceController::Settings settings;
        settings.adsServiceGameId = "42";
        settings.interstitialAdId = "inter";
        settings.rewardedVideoAdId = "video";
        settings.bannerAdId = "banner";
        adapter =
            &services.CreateChild("AdsServiceController").AddComponent<AdsServiceController>(sdk, settings);
    }
    // The adapter forgets its listeners at the service before the service goes.
    ~AdsServiceControllerTest() override { runtime.DestroyImmediate(adapter->Object()); }
    // Takes an absolute game time, not a duration, and does nothing once that time is reached.
    void RunUntil(double seconds) {
        while (runtime.GetClock().Time() + 1e-6 < seconds) {
            runtime.Step(Frame);
        }
    }

    // Being a member of this class, it is destroyed before the runtime in the base class. That is
    // why the destructor above removes the adapter first: the adapter would otherwise outlive the
    // service it was built on.
    RecordingAdServiceSdk sdk{runtime.GetClock()};
    RecordingAds* ads = nullptr;
    // Must point to a living adapter when a test ends, since the destructor dereferences it; a
    // test that replaces the adapter has to store the new one here.
    AdsServiceController* adapter = nullptr;
};

struct InitialisationCase {
    std::string name;
    std::optional<double> initializedAt;
    std::vector<std::string> calls; // in the first 12 s
};

class AdsServiceInitialisationTest : public AdsServiceControllerTest,
                                     public ::testing::WithParamInterface<InitialisationCase> {};

TEST_P(AdsServiceInitialisationTest, ChecksEverySecondAndInitialisesOnceMoreAfterSixSeconds) {
    // Set before the first frame runs. With 3.5 the checks at 1, 2 and 3 s fail and the one at 4 s
    // succeeds, which gives the loads at @400; that success also prevents the second
    // initialisation at 6 s.
    sdk.initializedAt = GetParam().initializedAt;
    RunUntil(12.0);
    EXPECT_THAT(sdk.TimedCalls(), ElementsAreArray(GetParam().calls));
    EXPECT_EQ(AdsServiceController::Instance(), adapter);
}

// The first frame begins at 0 s: initialised by the first check at 1 s, or the next one after.
INSTANTIATE_TEST_SUITE_P(
    Initialisation, AdsServiceInitialisationTest,
    ::testing::Values(
        InitialisationCase{"AtOnce", 0.0, {"initialize 42@0", "load inter@100", "load video@100"}},
        InitialisationCase{"Late", 3.5, {"initialize 42@0", "load inter@400", "load video@400"}},
        InitialisationCase{"Never", std::nullopt, {"initialize 42@0", "initialize 42@600"}}),
    Engine::Testing::CaseName{});

TEST_F(AdsServiceControllerTest, ABannerThatNeverLoadsIsAskedForEveryFiveSecondsAfterTheDelay) {
    sdk.initializedAt.reset();
    runtime.Step(Frame);
    adapter->ShowBanner(0.5f);
    RunUntil(16.0);
    // The first request comes after 0.5 s of delay plus one wait of 5 s, at 5.5 s, and the next at
    // 10.5 and 15.5 s. The initialisation repeated at 6 s shows that the banner is asked for
    // without waiting for the service to be ready.
    EXPECT_THAT(sdk.TimedCalls(),
                ElementsAre("initialize 42@0", "load banner banner@550", "initialize 42@600",
                            "load banner banner@1050", "load banner banner@1550"));
    sdk.calls.clear();
    sdk.bannerLoaded = true;
    // The next retry would come at 20.5 s, yet one frame is enough: a banner found loaded is shown
    // without waiting for it. The position is set before the banner is shown.
    runtime.Step(Frame);
    EXPECT_THAT(sdk.Calls(), ElementsAre("position", "show banner banner"));
}

struct CallbackCase {
    std::string name;
    // Applied in order to an adapter whose two placements have loaded.
    std::vector<std::function<void(AdsServiceController&)>> callbacks;
    bool interstitialReady;
    bool videoReady;
    std::vector<bool> told;
    std::vector<std::string> loads;
};

class AdsServiceCallbackTest : public AdsServiceControllerTest,
                               public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(AdsServiceCallbackTest, TheFlagsFollowTheCallbacks) {
    const CallbackCase& c = GetParam();
    sdk.initializedAt = 0.0;
    RunUntil(1.5);
    adapter->OnAdsServiceAdLoaded("inter");
    adapter->OnAdsServiceAdLoaded("video");
    ASSERT_TRUE(adapter->IsInterstitialReady() && adapter->IsRewardedVideoReady());
    sdk.calls.clear();
    for (const auto& callback : c.callbacks) {
        // No frame runs between the callbacks and the checks, so the flags, outcomes and new
        // requests compared below must come from the callbacks themselves, not from a timer.
        callback(*adapter);
    }
    EXPECT_EQ(adapter->IsInterstitialReady(), c.interstitialReady);
    EXPECT_EQ(adapter->IsRewardedVideoReady(), c.videoReady);
    EXPECT_EQ(ads->Outcomes(), c.told);
    EXPECT_THAT(sdk.Calls(), ElementsAreArray(c.loads));
}

// Makes a callback to be run later on the test's adapter. The placement is captured as a bare
// pointer, which holds because the callers pass string literals.
const auto Completed = [](const char* placement, State state) {
    return [placement, state](AdsServiceController& a) {
        a.OnAdsServiceShowComplete(placement, state);
    };
};
const auto ShowFailed = [](const char* placement) {
    return [placement](AdsServiceController& a) {
        a.OnAdsServiceShowFailure(placement, Engine::AdServiceError::NotReady, "");
    };
};

// In each case where a show ends or fails, both flags drop, but just the placement that was shown
// is requested again. The ads are told of video outcomes alone, and of the three end states only
// Completed counts as watched.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdsServiceCallbackTest,
    ::testing::Values(
        // Until the video placement loads again, which nothing asks for.
        CallbackCase{"AnInterstitialShownClearsTheVideoToo",
                     {Completed("inter", State::Completed)},
                     false,
                     false,
                     {},
                     {"load inter"}},
        CallbackCase{"ACompletedVideoIsWatched",
                     {Completed("video", State::Completed)},
                     false,
                     false,
                     {true},
                     {"load video"}},
        CallbackCase{"ASkippedVideoIsNot",
                     {Completed("video", State::Skipped)},
                     false,
                     false,
                     {false},
                     {"load video"}},
        CallbackCase{"NorAnUndeterminedOne",
                     {Completed("video", State::Unknown)},
                     false,
                     false,
                     {false},
                     {"load video"}},
        // The revive screen waits for the outcome, shown or not.
        CallbackCase{
            "AFailedVideoShowIsNotWatched", {ShowFailed("video")}, false, false, {false}, {"load video"}},
        CallbackCase{
            "AFailedInterstitialShowLoadsItAgain", {ShowFailed("inter")}, false, false, {}, {"load inter"}},
        CallbackCase{"AnyOtherPlacementLoadedIsTheVideo",
                     {Completed("inter", State::Completed),
                      [](AdsServiceController& a) {
                          // "other" is none of the configured ids: what is not the interstitial
                          // counts as the video. The interstitial shown before it cleared both
                          // flags, so the video's true can come from this callback alone.
                          a.OnAdsServiceAdLoaded("other");
                      }},
                     false,
                     true,
                     {},
                     {"load inter"}},
        CallbackCase{"NothingForTheStartsAndClicks",
                     {[](AdsServiceController& a) {
                         a.OnAdsServiceShowStart("video");
                         a.OnAdsServiceShowClick("video");
                         a.OnInitializationComplete();
                     }},
                     true,
                     true,
                     {},
                     {}}),
    Engine::Testing::CaseName{});

// A placement the ads never show is not loaded, at the start nor when a failure is renewed.
TEST_F(AdsServiceControllerTest, OnlyThePlacementsServedAreLoaded) {
    sdk.initializedAt = 0.0;
    for (const bool interstitials : {true, false}) {
        AdsServiceController::Settings settings;
        settings.interstitialAdId = "inter";
        settings.rewardedVideoAdId = "video";
        settings.servesInterstitials = interstitials;
        settings.servesRewardedVideos = !interstitials;
        // The old adapter goes first, so that its checks and renewals do not mix their calls with
        // those of the new one.
        runtime.DestroyImmediate(adapter->Object());
        adapter =
            &runtime.CreateObject("AdsServiceController").AddComponent<AdsServiceController>(sdk, settings);
        // Clearing here still leaves "initialize" to be noted, as the adapter makes that call once
        // frames run, not while it is being added.
        sdk.calls.clear();
        RunUntil(runtime.GetClock().Time() + 1.5);
        const char* served = interstitials ? "load inter" : "load video";
        EXPECT_THAT(sdk.Calls(), ElementsAre("initialize 1234567", served));
        sdk.calls.clear();
        adapter->OnAdsServiceFailedToLoad(interstitials ? "inter" : "video", Engine::AdServiceError::NoFill,
                                          "");
        // The first renewal pause is 1 s, so 1.5 s covers it. With both placements served a
        // renewal asks for both; here the one not served must stay out.
        RunUntil(runtime.GetClock().Time() + 1.5);
        EXPECT_THAT(sdk.Calls(), ElementsAre(served));
    }
}

TEST_F(AdsServiceControllerTest, FailedLoadsAreRenewedBothAfterAPauseThatGrows) {
    sdk.initializedAt = 0.0;
    RunUntil(1.5);
    adapter->OnAdsServiceAdLoaded("inter");
    sdk.calls.clear();
    const double failed = runtime.GetClock().Time();
    adapter->OnAdsServiceFailedToLoad("inter", Engine::AdServiceError::NoFill, "");
    adapter->OnAdsServiceFailedToLoad("video", Engine::AdServiceError::NoFill, "");
    EXPECT_FALSE(adapter->IsInterstitialReady());
    RunUntil(failed + 1.0 + Frame);
    EXPECT_THAT(sdk.Calls(), ElementsAre("load inter", "load video")) << "one renewal for both failures";
    sdk.calls.clear();
    adapter->OnAdsServiceFailedToLoad("video", Engine::AdServiceError::NoFill, "");
    RunUntil(runtime.GetClock().Time() + 1.5);
    EXPECT_TRUE(sdk.calls.empty()) << "the second pause is longer";
    // The second pause lasted beyond 1.5 s and must be over by 2 s plus one frame. Just the video
    // failed this time, yet the renewal asks for the interstitial too.
    RunUntil(runtime.GetClock().Time() + 0.5 + Frame);
    EXPECT_THAT(sdk.Calls(), ElementsAre("load inter", "load video"));
}

} // namespace
} // namespace Velmora::Testing
