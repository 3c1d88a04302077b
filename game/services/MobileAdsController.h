#pragma once

#include "engine/ads/MobileAdsSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/services/AdNetworkAdapters.h"

#include <atomic>
#include <memory>
#include <string>

namespace Velmora {

class AdService;

// The adapter of the mobile ads network (MOBILE_ADS): one rewarded ad object for the whole
// run, an interstitial object made afresh for every request, a banner view made afresh for
// every banner. The SDK may raise the ads' events on a thread of its own: the handlers only
// set flags (here and on the ads) and load the rewarded video again; the game is changed on
// the main thread.
class MobileAdsController : public Engine::Behaviour<MobileAdsController>, public MobileAdsAdapter {
public:
    // The deployment's ad units at the network.
    struct Settings {
        std::string androidBannerId = "banner-unit";
        Engine::MobileAdPosition bannerPosition = Engine::MobileAdPosition::Bottom;
        std::string androidInterstitialAdId = "interstitial-unit";
        std::string androidRewardedAdId = "rewarded-unit";
    };

    MobileAdsController(Engine::MobileAdsSdk& adSdk, Settings deployment)
        : sdk(&adSdk), settings(std::move(deployment)) {}
    MobileAdsController(const MobileAdsController& other)
        : Engine::Behaviour<MobileAdsController>(other), MobileAdsAdapter(other), sdk(other.sdk),
          settings(other.settings) {}

    void LoadAndShowBanner(float delay) override;
    void HideBanner();
    void RequestInterstitial() override;
    void RequestRewardedVideo() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(float delay) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo(float delay) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // On the SDK's thread: the debug line is written inside the frame loop.
    static void HandleInitCompleteAction(Engine::MobileAdsSdk& network,
                                         const Engine::MobileAdsInitializationStatus& initstatus);
    void HandleInterstitialClosed();
    void HandleUserEarnedReward(const Engine::MobileAdsReward& reward);
    void HandleRewardedClosed();

    Engine::Task CRLoadAndShowBanner(float delay);
    Engine::Task CRShowInterstitial(float delay);
    Engine::Task CRShowRewardedVideoAd(float delay);

    Engine::MobileAdsSdk* sdk;
    Settings settings;
    std::unique_ptr<Engine::MobileBannerView> bannerView;
    std::unique_ptr<Engine::MobileInterstitialAd> interstitialAd;
    std::unique_ptr<Engine::MobileRewardedAd> rewardedAd;
    std::atomic<bool> isCompletedRewardedVideo = false;
    // An interstitial closed on the SDK's thread; the next one is asked for on the main thread,
    // which owns the interstitial object.
    std::atomic<bool> isInterstitialClosed = false;
    // The ads told how the video on show ended, found on the main thread when it was shown.
    std::atomic<AdService*> rewardedVideoReport = nullptr;
};

} // namespace Velmora
