#include "game/services/AdsServiceController.h"

#include "engine/core/Clock.h"
#include "game/services/ServicesManager.h"

#include <algorithm>

namespace Velmora {

namespace {

// The service is asked to initialise once more after this many checks a second apart.
constexpr int ChecksBeforeSecondInitialisation = 5;

} // namespace

// A copy shares the SDK and takes the settings, but its ready flags and retry state start afresh.
AdsServiceController::AdsServiceController(const AdsServiceController& other)
    : Engine::Behaviour<AdsServiceController>(other), AdsServiceAdapter(other),
      AdServiceInitializationListener(other), AdServiceLoadListener(other), AdServiceShowListener(other),
      sdk(other.sdk), settings(other.settings) {}

void AdsServiceController::Awake() {
    if (instance.Get() == nullptr) {
        instance = *this;
    }
}

void AdsServiceController::OnDestroy() {
    // This object was handed to the SDK as load and show listener, so it is withdrawn before it
    // goes.
    sdk->Forget(this, this, this);
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void AdsServiceController::Start() {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    StartTask(CRInitializating());
}

void AdsServiceController::LoadServedPlacements() {
    if (settings.servesInterstitials) {
        sdk->Load(settings.interstitialAdId, *this);
    }
    if (settings.servesRewardedVideos) {
        sdk->Load(settings.rewardedVideoAdId, *this);
    }
}

// Checks every second until the service is up; it is asked once more after six seconds.
Engine::Task AdsServiceController::CRInitializating() {
    int counter = 0;
    sdk->Initialize(settings.adsServiceGameId, settings.enableTestMode, nullptr);
    co_await Engine::WaitForSeconds(1.0f);
    while (!sdk->IsInitialized()) {
        co_await Engine::WaitForSeconds(1.0f);
        if (++counter == ChecksBeforeSecondInitialisation) {
            sdk->Initialize(settings.adsServiceGameId, settings.enableTestMode, nullptr);
        }
    }
    LoadServedPlacements();
}

void AdsServiceController::ShowBanner(float delay) {
    StartTask(CRShowingBanner(delay));
}

void AdsServiceController::HideBanner(bool destroyBanner) {
    sdk->HideBanner(destroyBanner);
}

// The first banner load is asked for BannerRetrySeconds after the delay, then again as often
// until one has loaded.
Engine::Task AdsServiceController::CRShowingBanner(float delay) {
    co_await Engine::WaitForSeconds(delay);
    float timer = 0.0f;
    // A banner that is already loaded skips the wait and is shown right after the delay.
    while (!sdk->IsBannerLoaded()) {
        co_await Engine::NextFrame();
        timer += Time().DeltaTime();
        if (timer >= BannerRetrySeconds) {
            timer = 0.0f;
            sdk->LoadBanner(settings.bannerAdId);
        }
    }
    sdk->SetBannerPosition(settings.bannerPosition);
    sdk->ShowBanner(settings.bannerAdId);
}

void AdsServiceController::ShowInterstitial(float delay) {
    StartTask(CRShowInterstitial(delay));
}

void AdsServiceController::ShowRewardedVideo(float delay) {
    StartTask(CRShowRewardedVideo(delay));
}

Engine::Task AdsServiceController::CRShowInterstitial(float delay) {
    co_await Engine::WaitForSeconds(delay);
    sdk->Show(settings.interstitialAdId, *this);
}

Engine::Task AdsServiceController::CRShowRewardedVideo(float delay) {
    co_await Engine::WaitForSeconds(delay);
    sdk->Show(settings.rewardedVideoAdId, *this);
}

void AdsServiceController::OnAdsServiceAdLoaded(const std::string& placementId) {
    nextRenewalSeconds = FirstRenewalSeconds;
    // An id other than the interstitial's counts as the rewarded one, so the two settings must
    // differ.
    if (placementId == settings.interstitialAdId) {
        isInterstitialAdReady = true;
    } else {
        isRewardedVideoAdReady = true;
    }
}

void AdsServiceController::OnAdsServiceFailedToLoad(const std::string& placementId, Engine::AdServiceError,
                                                    const std::string&) {
    if (placementId == settings.interstitialAdId) {
        isInterstitialAdReady = false;
    } else {
        isRewardedVideoAdReady = false;
    }
    // The placements again, after a pause that grows while the service has nothing to give.
    if (renewing) {
        // If both placements fail together, the second failure stops here: one retry loads both,
        // and the pause is doubled once, not twice.
        return;
    }
    renewing = true;
    const float pause = nextRenewalSeconds;
    // Pauses run 1, 2, 4 and so on to 64 seconds, then stay at 64.
    nextRenewalSeconds = std::min(nextRenewalSeconds * 2.0f, LongestRenewalSeconds);
    StartTask(CRRenewingLoads(pause));
}

// Real time: a failed load is renewed also while an ad covers the game.
Engine::Task AdsServiceController::CRRenewingLoads(float pause) {
    co_await Engine::WaitForRealSeconds(pause);
    renewing = false;
    LoadServedPlacements();
}

void AdsServiceController::OnAdsServiceShowComplete(
    const std::string& placementId, Engine::AdServiceShowCompletionState showCompletionState) {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    if (placementId == settings.rewardedVideoAdId) {
        // Skipped or undetermined is not watched to the end.
        ServicesManager::Ads().OnRewardedVideoClosed(showCompletionState ==
                                                     Engine::AdServiceShowCompletionState::Completed);
        sdk->Load(settings.rewardedVideoAdId, *this);
        return;
    }
    sdk->Load(settings.interstitialAdId, *this);
}

void AdsServiceController::OnAdsServiceShowFailure(const std::string& placementId, Engine::AdServiceError,
                                                   const std::string&) {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    if (placementId == settings.rewardedVideoAdId) {
        // A video that never showed was not watched; once revive is pressed no timer ends the
        // run, so the ads must be told.
        ServicesManager::Ads().OnRewardedVideoClosed(false);
        sdk->Load(settings.rewardedVideoAdId, *this);
        return;
    }
    sdk->Load(settings.interstitialAdId, *this);
}

} // namespace Velmora
