#include "game/services/MobileAdsController.h"

#include "engine/core/DebugLog.h"
#include "game/services/ServicesManager.h"

namespace Velmora {

void MobileAdsController::Awake() {
    sdk->SetAppPauseWhileCovered(true);
    // The completion needs nothing of this adapter, which may have gone by then.
    Engine::MobileAdsSdk* network = sdk;
    sdk->Initialize([network](const Engine::MobileAdsInitializationStatus& initstatus) {
        HandleInitCompleteAction(*network, initstatus);
    });
    rewardedAd = sdk->CreateRewardedAd(settings.androidRewardedAdId);
    rewardedAd->SubscribeClosed([this] { HandleRewardedClosed(); });
    rewardedAd->SubscribeUserEarnedReward(
        [this](const Engine::MobileAdsReward& reward) { HandleUserEarnedReward(reward); });
}

void MobileAdsController::OnDestroy() {
    // The SDK raises no event of an ad object after it has gone.
    if (interstitialAd) {
        interstitialAd->Destroy();
    }
    if (bannerView) {
        bannerView->Destroy();
    }
    interstitialAd.reset();
    bannerView.reset();
    rewardedAd.reset();
}

void MobileAdsController::Update() {
    if (isInterstitialClosed.exchange(false)) {
        RequestInterstitial();
    }
}

void MobileAdsController::LoadAndShowBanner(float delay) {
    StartTask(CRLoadAndShowBanner(delay));
}

// The SDK shows the banner once it has loaded; a failed banner is not asked for again.
Engine::Task MobileAdsController::CRLoadAndShowBanner(float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView = sdk->CreateBannerView(settings.androidBannerId, Engine::MobileAdSize::SmartBanner,
                                       settings.bannerPosition);
    bannerView->LoadAd(Engine::AdRequest::Builder().Build());
}

void MobileAdsController::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void MobileAdsController::RequestInterstitial() {
    if (interstitialAd) {
        interstitialAd->Destroy();
    }
    interstitialAd = sdk->CreateInterstitialAd(settings.androidInterstitialAdId);
    interstitialAd->SubscribeClosed([this] { HandleInterstitialClosed(); });
    interstitialAd->LoadAd(Engine::AdRequest::Builder().Build());
}

void MobileAdsController::RequestRewardedVideo() {
    rewardedAd->LoadAd(Engine::AdRequest::Builder().Build());
}

bool MobileAdsController::IsInterstitialReady() {
    if (interstitialAd && interstitialAd->IsLoaded()) {
        return true;
    }
    RequestInterstitial();
    return false;
}

bool MobileAdsController::IsRewardedVideoReady() {
    if (rewardedAd->IsLoaded()) {
        return true;
    }
    RequestRewardedVideo();
    return false;
}

void MobileAdsController::ShowInterstitial(float delay) {
    StartTask(CRShowInterstitial(delay));
}

void MobileAdsController::ShowRewardedVideo(float delay) {
    StartTask(CRShowRewardedVideoAd(delay));
}

Engine::Task MobileAdsController::CRShowInterstitial(float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else {
        RequestInterstitial();
    }
}

// Real time, not game time. A video not loaded by then is reported as not watched: once
// revive is pressed no timer of the revive screen ends the run.
Engine::Task MobileAdsController::CRShowRewardedVideoAd(float delay) {
    co_await Engine::WaitForRealSeconds(delay);
    if (rewardedAd->IsLoaded()) {
        rewardedVideoReport = &ServicesManager::Ads();
        rewardedAd->Show();
    } else {
        ServicesManager::Ads().OnRewardedVideoClosed(false);
        RequestRewardedVideo();
    }
}

void MobileAdsController::HandleInitCompleteAction(
    Engine::MobileAdsSdk& network, const Engine::MobileAdsInitializationStatus& /*initstatus*/) {
    network.RunInFrameLoop([] { Engine::DebugLog("Initialization completed."); });
}

void MobileAdsController::HandleInterstitialClosed() {
    isInterstitialClosed = true;
}

void MobileAdsController::HandleUserEarnedReward(const Engine::MobileAdsReward& /*reward*/) {
    isCompletedRewardedVideo = true;
}

// Watched to the end when the reward was earned before the close.
void MobileAdsController::HandleRewardedClosed() {
    const bool earned = isCompletedRewardedVideo.exchange(false);
    if (AdService* ads = rewardedVideoReport.load()) {
        ads->OnRewardedVideoClosed(earned);
    }
    RequestRewardedVideo();
}

} // namespace Velmora
