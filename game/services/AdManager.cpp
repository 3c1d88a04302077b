/*
 * Counts game states down to interstitials, starts the banner and carries the result of a rewarded
 * video back to the game flow. Start fills the countdowns, and each state change lowers those of
 * the matching entries. For rewarded videos, IsRewardedVideoAdReady picks the network that
 * ShowRewardedVideoAd then uses, and OnRewardedVideoClosed leaves two atomic flags for Update to
 * act on.
 */
#include "game/services/AdManager.h"

#include "engine/core/StaticEvent.h"
#include "game/common/RunView.h"

namespace Velmora {
namespace {

using StateEvent = Engine::StaticEvent<IngameState, bool>;

// Each Null type gets one static object, so the reference handed out stays valid and callers need
// no null check.
template <class Null>
Null& NoNetwork() {
    static Null none;
    return none;
}

} // namespace

MobileAdsAdapter& AdManager::MobileAds() const {
    return settings.mobileAdsController.Or(NoNetwork<NullMobileAdsAdapter>());
}

AdsServiceAdapter& AdManager::AdsService() const {
    return settings.adsServiceController.Or(NoNetwork<NullAdsServiceAdapter>());
}

void AdManager::OnEnable() {
    IngameEvents::IngameStateChanged.Subscribe(
        StateEvent::Bind<&AdManager::IngameManager_IngameStateChanged>(this));
}

void AdManager::OnDisable() {
    IngameEvents::IngameStateChanged.Unsubscribe(
        StateEvent::Bind<&AdManager::IngameManager_IngameStateChanged>(this));
}

void AdManager::Start() {
    // Every countdown starts full, once for the whole run.
    for (const InterstitialAdConfiguration& configuration : settings.listInterstitialAdConfiguration) {
        // Kept in the order of the configurations, because the state handler pairs the two lists
        // by index.
        listIngameStateNumber.push_back(configuration.IngameStateNumberWhenShowingAd());
    }
    if (settings.bannerAdType == BannerAdType::MOBILE_ADS) {
        MobileAds().LoadAndShowBanner(settings.delayTimeWhenShowingBannerAd);
    } else if (settings.bannerAdType == BannerAdType::ADS_SERVICE) {
        AdsService().ShowBanner(settings.delayTimeWhenShowingBannerAd);
    }
    // The ad service loads its own once it is initialised; the mobile ads are asked here, once
    // per entry, each request replacing the one before.
    for (const InterstitialAdConfiguration& configuration : settings.listInterstitialAdConfiguration) {
        for (const InterstitialAdType network : configuration.ListInterstitialAdType()) {
            if (network == InterstitialAdType::MOBILE_ADS) {
                MobileAds().RequestInterstitial();
            }
        }
    }
    for (const RewardedAdType network : settings.listRewardedAdType) {
        if (network == RewardedAdType::MOBILE_ADS) {
            MobileAds().RequestRewardedVideo();
        }
    }
}

void AdManager::IngameManager_IngameStateChanged(IngameState ingameState, bool /*isRevived*/) {
    const auto& configurations = settings.listInterstitialAdConfiguration;
    // The countdown list is empty until Start has run, so a state change before that counts for
    // nothing.
    for (size_t i = 0; i < listIngameStateNumber.size() && i < configurations.size(); ++i) {
        const InterstitialAdConfiguration& configuration = configurations[i];
        if (configuration.IngameStateWhenShowingAd() != ingameState) {
            continue;
        }
        // A number of 0 or less never comes back to exactly 0: that rule never shows one.
        if (--listIngameStateNumber[i] != 0) {
            continue;
        }
        // Refilled before any network is asked, so when none is ready this turn is spent and the
        // full count starts again.
        listIngameStateNumber[i] = configuration.IngameStateNumberWhenShowingAd();
        for (const InterstitialAdType network : configuration.ListInterstitialAdType()) {
            if (network == InterstitialAdType::ADS_SERVICE && AdsService().IsInterstitialReady()) {
                AdsService().ShowInterstitial(configuration.DelayTimeWhenShowingAd());
                break;
            }
            // Networks are asked in list order and the first ready one ends the search. The mobile
            // check may start a load, so it is made only when the search gets this far.
            if (network == InterstitialAdType::MOBILE_ADS && MobileAds().IsInterstitialReady()) {
                MobileAds().ShowInterstitial(configuration.DelayTimeWhenShowingAd());
                break;
            }
        }
    }
}

// When nothing is ready, readyAdType keeps its earlier value, so a show is meant to follow a call
// that returned true.
bool AdManager::IsRewardedVideoAdReady() {
    for (const RewardedAdType network : settings.listRewardedAdType) {
        if (network == RewardedAdType::ADS_SERVICE && AdsService().IsRewardedVideoReady()) {
            readyAdType = RewardedAdType::ADS_SERVICE;
            return true;
        }
        if (network == RewardedAdType::MOBILE_ADS && MobileAds().IsRewardedVideoReady()) {
            readyAdType = RewardedAdType::MOBILE_ADS;
            return true;
        }
    }
    return false;
}

void AdManager::ShowRewardedVideoAd() {
    if (readyAdType == RewardedAdType::MOBILE_ADS) {
        MobileAds().ShowRewardedVideo(settings.delayTimeWhenShowingRewardedAd);
    } else {
        AdsService().ShowRewardedVideo(settings.delayTimeWhenShowingRewardedAd);
    }
}

void AdManager::OnRewardedVideoClosed(bool isFinishedVideo) {
    isRewarded.store(isFinishedVideo, std::memory_order_release);
    isCalledback.store(true, std::memory_order_release);
}

void AdManager::Update() {
    // The exchange clears the flag as it reads it, so one close is handled once. Its acquire pairs
    // with the release store in OnRewardedVideoClosed, which makes the outcome written before it
    // visible here.
    if (!isCalledback.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    RunFlow* flow = RunFlow::Current();
    // The flag is already cleared by now, so a result that arrives outside the revive state is
    // dropped and cannot affect a later revive.
    if (flow == nullptr || flow->IngameState() != IngameState::Ingame_Revive) {
        return;
    }
    if (isRewarded.load(std::memory_order_acquire)) {
        flow->SetContinueGame();
        return;
    }
    // An unfinished video ends the run only while the revive screen is up; otherwise the flow is
    // left as it is.
    if (flow->IsReviveScreenUp()) {
        flow->GameOver();
    }
}

} // namespace Velmora
