/*
 * Checks when the ads call which network, and what a closed rewarded video does to the run. In the
 * scheduling tests two recording adapters write into one shared list, so the order of calls across
 * both networks can be compared as a whole. Their answers to readiness questions are plain flags
 * that a test sets before the call that reads them. A test starts the manager, runs its first
 * frame, then raises game states or asks for a video and compares the list. The hand-over tests
 * use the screen fixture instead and look at which calls reach the game flow, and in which frame.
 */
#include "game/services/AdManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeRewardedVideoNetwork.h"
#include "tests/support/ScreenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAreArray;

// Both networks' adapters in one, noting every call the ads make as "<network> <call>", after
// the marker the test sets (which state change it was).
class RecordingNetworks {
public:
    // The marker is empty except while Announce runs, so a call reads "#3 service interstitial?"
    // when the third state change caused it and "service video?" when the test asked directly.
    void Note(const std::string& call) { calls.push_back(marker + call); }

    std::string marker;
    std::vector<std::string> calls;
    // Read at the moment of each question, so a test can change an answer between two checks. With
    // all four false, neither network has anything to show.
    bool serviceInterstitial = false;
    bool serviceVideo = false;
    bool mobileInterstitial = false;
    bool mobileVideo = false;
};

// Stands in for the service network: a component, so that it can live in the scene and be held by
// a Ref, and an adapter, so that the manager can call it. It keeps no state of its own; notes and
// answers both live in the fixture's RecordingNetworks, which it only points to.
class RecordingAdsService final : public Engine::Behaviour<RecordingAdsService>, public AdsServiceAdapter {
public:
    explicit RecordingAdsService(RecordingNetworks& networks) : log(&networks) {}
    // std::to_string prints a float with six decimals, so a delay of 0.5 is expected as "0.500000"
    // in the tables.
    void ShowBanner(float delay) override { log->Note("service ShowBanner " + std::to_string(delay)); }
    // The method is const but can still note the call, because log points to an object outside
    // this one.
    bool IsInterstitialReady() const override {
        log->Note("service interstitial?");
        return log->serviceInterstitial;
    }
    void ShowInterstitial(float delay) override {
        log->Note("service ShowInterstitial " + std::to_string(delay));
    }
    bool IsRewardedVideoReady() const override {
        log->Note("service video?");
        return log->serviceVideo;
    }
    void ShowRewardedVideo(float delay) override {
        log->Note("service ShowRewardedVideo " + std::to_string(delay));
    }

private:
    RecordingNetworks* log;
};

// The mobile counterpart. Unlike the service it has separate request calls, so its loads show up
// in the list, while the service's interface offers none to record.
class RecordingMobileAds final : public Engine::Behaviour<RecordingMobileAds>, public MobileAdsAdapter {
public:
    explicit RecordingMobileAds(RecordingNetworks& networks) : log(&networks) {}
    void LoadAndShowBanner(float delay) override {
        log->Note("mobile LoadAndShowBanner " + std::to_string(delay));
    }
    void RequestInterstitial() override { log->Note("mobile RequestInterstitial"); }
    void RequestRewardedVideo() override { log->Note("mobile RequestRewardedVideo"); }
    bool IsInterstitialReady() override {
        log->Note("mobile interstitial?");
        return log->mobileInterstitial;
    }
    void ShowInterstitial(float delay) override {
        log->Note("mobile ShowInterstitial " + std::to_string(delay));
    }
    bool IsRewardedVideoReady() override {
        log->Note("mobile video?");
        return log->mobileVideo;
    }
    void ShowRewardedVideo(float delay) override {
        log->Note("mobile ShowRewardedVideo " + std::to_string(delay));
    }

private:
    RecordingNetworks* log;
};

// The ads with both recording networks in a running scene, its first frame run.
class AdSchedulingTest : public Engine::Testing::EngineTest {
protected:
    // Puts both adapters in place before the manager is added, because the manager takes its
    // networks from the settings; whatever controllers the caller set are overwritten. The step at
    // the end runs the first frame, whose banner and preload calls are then already in the list,
    // so a test about later calls clears the list first.
    AdManager& Start(AdManager::Settings settings) {
        Engine::GameObject& object = runtime.CreateObject("AdManager");
        settings.adsServiceController = Engine::Ref<RecordingAdsService>(
            object.CreateChild("AdsService").AddComponent<RecordingAdsService>(networks));
        settings.mobileAdsController = Engine::Ref<RecordingMobileAds>(
            object.CreateChild("MobileAds").AddComponent<RecordingMobileAds>(networks));
        AdManager& ads = object.AddComponent<AdManager>(std::move(settings));
        Step();
        return ads;
    }
    // Each change raised as the game flow raises it, marked "#1 ", "#2 ", … in the calls.
    void Announce(const std::vector<IngameState>& states) {
        // No frame is run between the changes, so a call can carry a change's marker only if it
        // was made while that change was being raised. Index 0 gives "#1 ", which lets the tables
        // count occurrences from one.
        for (size_t i = 0; i < states.size(); ++i) {
            networks.marker = "#" + std::to_string(i + 1) + " ";
            IngameEvents::IngameStateChanged.Raise(states[i], false);
        }
        // Calls made after the last change must not carry its number.
        networks.marker.clear();
    }

    RecordingNetworks networks;
};

constexpr IngameState GameOver = IngameState::Ingame_GameOver;
constexpr IngameState Complete = IngameState::Ingame_CompleteLevel;
constexpr IngameState Playing = IngameState::Ingame_Playing;
constexpr InterstitialAdType Service = InterstitialAdType::ADS_SERVICE;
constexpr InterstitialAdType Mobile = InterstitialAdType::MOBILE_ADS;

// One row of the table below. A configuration such as {GameOver, 3, 1.5f, {Service, Mobile}} reads
// as the state to count, how many occurrences make a show, the delay passed to the network and the
// networks in order of preference.
struct InterstitialCase {
    std::string name;
    std::vector<InterstitialAdConfiguration> configurations;
    bool serviceReady;
    bool mobileReady;
    std::vector<IngameState> states;
    std::vector<std::string> calls; // after the first frame's
};

class AdInterstitialTest : public AdSchedulingTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(AdInterstitialTest, CountsTheStateAndWalksThePreferenceListAtZero) {
    const InterstitialCase& c = GetParam();
    networks.serviceInterstitial = c.serviceReady;
    networks.mobileInterstitial = c.mobileReady;
    AdManager::Settings settings;
    settings.listInterstitialAdConfiguration = c.configurations;
    Start(std::move(settings));
    // Configurations that list the mobile network have already requested an interstitial in the
    // first frame; those requests are not part of what this test compares.
    networks.calls.clear();
    Announce(c.states);
    EXPECT_THAT(networks.calls, ElementsAreArray(c.calls));
}

// Six is the smallest count at which a countdown of 2 and one of 3 end on the same occurrence, and
// it takes a countdown of 3 through two full rounds.
const std::vector<IngameState> sixGameOvers(6, GameOver);

// With a count of 3 the countdown goes 2, 1, 0 over the first three game overs, so the networks
// are asked at #3, and after a refill again at #6. The walk stops at the first network that is
// ready. Each configuration has its own countdown: counts of 2 and 3 fire at #2, #4, #6 and at #3,
// #6, and at #6 both show, in list order. A state other than the configured one leaves the
// countdown alone, so with a count of 1 on Complete only #2 and #5 ask.
INSTANTIATE_TEST_SUITE_P(
    Interstitials, AdInterstitialTest,
    ::testing::Values(InterstitialCase{"EveryThirdGameOver",
                                       {{GameOver, 3, 1.5f, {Service, Mobile}}},
                                       true,
                                       true,
                                       sixGameOvers,
                                       {"#3 service interstitial?", "#3 service ShowInterstitial 1.500000",
                                        "#6 service interstitial?", "#6 service ShowInterstitial 1.500000"}},
                      InterstitialCase{"TheNextNetworkWhenTheFirstHasNone",
                                       {{GameOver, 3, 1.5f, {Service, Mobile}}},
                                       false,
                                       true,
                                       {GameOver, GameOver, GameOver},
                                       {"#3 service interstitial?", "#3 mobile interstitial?",
                                        "#3 mobile ShowInterstitial 1.500000"}},
                      // The countdown starts full again all the same.
                      InterstitialCase{"NothingReadyShowsNothing",
                                       {{GameOver, 3, 1.5f, {Service, Mobile}}},
                                       false,
                                       false,
                                       sixGameOvers,
                                       {"#3 service interstitial?", "#3 mobile interstitial?",
                                        "#6 service interstitial?", "#6 mobile interstitial?"}},
                      InterstitialCase{"TwoConfigurationsOnOneStateEachShowTheirOwn",
                                       {{GameOver, 2, 1.0f, {Service}}, {GameOver, 3, 2.0f, {Mobile}}},
                                       true,
                                       true,
                                       sixGameOvers,
                                       {"#2 service interstitial?", "#2 service ShowInterstitial 1.000000",
                                        "#3 mobile interstitial?", "#3 mobile ShowInterstitial 2.000000",
                                        "#4 service interstitial?", "#4 service ShowInterstitial 1.000000",
                                        "#6 service interstitial?", "#6 service ShowInterstitial 1.000000",
                                        "#6 mobile interstitial?", "#6 mobile ShowInterstitial 2.000000"}},
                      InterstitialCase{"ZeroOrLessNeverShows",
                                       {{GameOver, 0, 1.0f, {Service}}, {GameOver, -1, 1.0f, {Service}}},
                                       true,
                                       true,
                                       sixGameOvers,
                                       {}},
                      InterstitialCase{"OneShowsAtEveryOccurrenceOfItsStateOnly",
                                       {{Complete, 1, 2.0f, {Service}}},
                                       true,
                                       true,
                                       {Playing, Complete, GameOver, Playing, Complete},
                                       {"#2 service interstitial?", "#2 service ShowInterstitial 2.000000",
                                        "#5 service interstitial?", "#5 service ShowInterstitial 2.000000"}},
                      InterstitialCase{"NoConfigurationsNoInterstitial", {}, true, true, sixGameOvers, {}}),
    Engine::Testing::CaseName{});

struct FirstFrameCase {
    std::string name;
    BannerAdType banner;
    std::vector<InterstitialAdConfiguration> configurations;
    std::vector<RewardedAdType> rewarded;
    std::vector<std::string> calls;
};

class AdFirstFrameTest : public AdSchedulingTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(AdFirstFrameTest, StartsTheBannerAndPreloadsTheMobileAdsOncePerEntry) {
    const FirstFrameCase& c = GetParam();
    AdManager::Settings settings;
    settings.bannerAdType = c.banner;
    settings.listInterstitialAdConfiguration = c.configurations;
    settings.listRewardedAdType = c.rewarded;
    const AdManager& ads = Start(std::move(settings));
    EXPECT_THAT(networks.calls, ElementsAreArray(c.calls));
    // The countdowns start full, one for each configuration in list order, so the last case of the
    // table expects {3, 2}.
    std::vector<int32_t> full;
    for (const InterstitialAdConfiguration& configuration : c.configurations) {
        full.push_back(configuration.IngameStateNumberWhenShowingAd());
    }
    EXPECT_EQ(ads.ListIngameStateNumber(), full);
    Step(3);
    EXPECT_EQ(networks.calls.size(), c.calls.size()) << "only on the first frame";
}

// A mobile entry causes one request wherever it stands in its list, and equal requests are not
// merged: two configurations naming Mobile give two RequestInterstitial calls, and the one
// rewarded entry adds a RequestRewardedVideo. Service entries cause no call. The tests set no
// banner delay, so the 0.500000 comes from the manager.
INSTANTIATE_TEST_SUITE_P(
    FirstFrame, AdFirstFrameTest,
    ::testing::Values(
        FirstFrameCase{"Nothing", BannerAdType::NONE, {}, {}, {}},
        FirstFrameCase{
            "MobileBanner", BannerAdType::MOBILE_ADS, {}, {}, {"mobile LoadAndShowBanner 0.500000"}},
        FirstFrameCase{"ServiceBannerAndItsOwnLoads",
                       BannerAdType::ADS_SERVICE,
                       {{GameOver, 3, 2.0f, {Service}}},
                       {RewardedAdType::ADS_SERVICE},
                       {"service ShowBanner 0.500000"}},
        FirstFrameCase{
            "EveryMobileEntryRequests",
            BannerAdType::NONE,
            {{GameOver, 3, 2.0f, {Mobile, Service}}, {Complete, 2, 2.0f, {Mobile}}},
            {RewardedAdType::ADS_SERVICE, RewardedAdType::MOBILE_ADS},
            {"mobile RequestInterstitial", "mobile RequestInterstitial", "mobile RequestRewardedVideo"}}),
    Engine::Testing::CaseName{});

struct RewardedCase {
    std::string name;
    std::vector<RewardedAdType> list;
    bool serviceReady;
    bool mobileReady;
    bool ready;
    std::vector<std::string> calls; // the readiness walk, then the show
};

class RewardedReadinessTest : public AdSchedulingTest, public ::testing::WithParamInterface<RewardedCase> {};

// The show goes to the network the last successful check found, without asking again.
TEST_P(RewardedReadinessTest, TheFirstReadyNetworkOfTheListShowsTheVideo) {
    const RewardedCase& c = GetParam();
    AdManager::Settings settings;
    settings.listRewardedAdType = c.list;
    AdManager& ads = Start(std::move(settings));
    networks.calls.clear();
    // The readiness flags are set only after the first frame and the clearing, so the list holds
    // just the walk and the show.
    networks.serviceVideo = c.serviceReady;
    networks.mobileVideo = c.mobileReady;
    EXPECT_EQ(ads.IsRewardedVideoAdReady(), c.ready);
    // Called whatever the check returned, which pins down where a show goes when no network was
    // ready.
    ads.ShowRewardedVideoAd();
    EXPECT_THAT(networks.calls, ElementsAreArray(c.calls));
}

// Interstitials and rewarded videos have separate enums for the same two networks, so Service and
// Mobile above cannot be used in these lists.
constexpr RewardedAdType RewardedService = RewardedAdType::ADS_SERVICE;
constexpr RewardedAdType RewardedMobile = RewardedAdType::MOBILE_ADS;

// In TheNextWhenTheFirstHasNone mobile is asked and says no, then service says yes and gets the
// show. In NoneReady both are asked in list order and the check fails, yet the show still reaches
// the service, since no earlier check has found another network.
INSTANTIATE_TEST_SUITE_P(
    Rewarded, RewardedReadinessTest,
    ::testing::Values(
        // No list, no revive; the show falls to the network found last, the service at first.
        RewardedCase{"EmptyListIsNeverReady", {}, true, true, false, {"service ShowRewardedVideo 0.250000"}},
        RewardedCase{"FirstInTheList",
                     {RewardedMobile, RewardedService},
                     true,
                     true,
                     true,
                     {"mobile video?", "mobile ShowRewardedVideo 0.250000"}},
        RewardedCase{"TheNextWhenTheFirstHasNone",
                     {RewardedMobile, RewardedService},
                     true,
                     false,
                     true,
                     {"mobile video?", "service video?", "service ShowRewardedVideo 0.250000"}},
        RewardedCase{"NoneReady",
                     {RewardedService, RewardedMobile},
                     false,
                     false,
                     false,
                     {"service video?", "mobile video?", "service ShowRewardedVideo 0.250000"}}),
    Engine::Testing::CaseName{});

TEST_F(AdSchedulingTest, AFailedCheckKeepsTheNetworkFoundLastAndADisabledSchedulerCountsNothing) {
    AdManager::Settings settings;
    settings.listRewardedAdType = {RewardedService, RewardedMobile};
    settings.listInterstitialAdConfiguration = {{GameOver, 1, 1.0f, {Service}}};
    AdManager& ads = Start(std::move(settings));
    // The service's flag is still false, so the first check passes over it and settles on mobile.
    // The second finds neither ready, and ReadyAdType has to stay on mobile rather than fall back
    // to the service.
    networks.mobileVideo = true;
    ASSERT_TRUE(ads.IsRewardedVideoAdReady());
    networks.mobileVideo = false;
    EXPECT_FALSE(ads.IsRewardedVideoAdReady());
    EXPECT_EQ(ads.ReadyAdType(), RewardedMobile);

    ads.SetEnabled(false);
    networks.calls.clear();
    // With a count of 1 each game over would ask the service at once, so even one counted while
    // disabled would leave a call in the list.
    Announce({GameOver, GameOver});
    EXPECT_TRUE(networks.calls.empty());
    ads.SetEnabled(true);
    Announce({GameOver});
    // The one call is the readiness question; the service has no interstitial ready, so no show
    // follows it.
    EXPECT_EQ(networks.calls.size(), 1u);
}

// One closed video, or several, against a given state and screen. The two flags at the end exclude
// each other; with both false the outcome has to be dropped.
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
    // No frame runs between the videos, so a later outcome replaces an earlier one before the game
    // has seen it.
    for (const bool watched : c.closes) {
        rewardedVideo.SetWatched(watched);
        ServicesManager::Ads().ShowRewardedVideoAd();
    }
    EXPECT_TRUE(flow.continues.empty() && flow.gameOvers.empty()) << "nothing within the call";
    Step();
    // The time of the frame that has just run. The flow notes when each call reached it, so
    // comparing against this one value shows both that the outcome arrived in that frame and,
    // after three more, that it was not handed over again.
    const std::vector<double> handedOver{Now()};
    Step(3);
    EXPECT_EQ(flow.continues, c.continues ? handedOver : std::vector<double>{});
    EXPECT_EQ(flow.gameOvers, c.endsTheRun ? handedOver : std::vector<double>{});
}

// The two dropped Abandoned cases each break one condition alone: in
// AbandonedAfterTheRunEndedDoesNothing the revive screen is still up but the state is GameOver,
// and in AbandonedOffTheReviveScreenDoesNothing the state is still Revive but another screen is
// up. For two closes, {false, true} continues the run and {true, false} ends it.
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

class AdHandOverAcrossThreadsTest : public ScreenFixture {};

// As a network's own thread reports: the flags are set there, the game is changed here.
TEST_F(AdHandOverAcrossThreadsTest, ClosesReportedOnAnotherThreadAreActedOnOnceInTheNextFrame) {
    flow.state = IngameState::Ingame_Revive;
    Views().OnShowView(ViewType::REVIVE_VIEW);
    Step();
    // The service is looked up here, on the game's thread; the other thread gets only the
    // reference and makes just the two reports.
    AdService& ads = ServicesManager::Ads();
    std::thread network([&ads] {
        ads.OnRewardedVideoClosed(false);
        ads.OnRewardedVideoClosed(true);
    });
    // Joining first means that both reports are in, in their order, before the flow is read, so
    // the check that nothing has changed yet does not depend on timing. The unwatched close came
    // first and the watched one last, so the next frame has to continue the run.
    network.join();
    EXPECT_TRUE(flow.continues.empty());
    Step();
    const std::vector<double> handedOver{Now()};
    Step(3);
    EXPECT_EQ(flow.continues, handedOver);
    EXPECT_TRUE(flow.gameOvers.empty());
}

} // namespace
} // namespace Velmora::Testing
