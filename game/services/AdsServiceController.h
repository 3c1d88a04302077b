#pragma once

#include "engine/ads/AdServiceSdk.h"
#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"
#include "game/services/AdNetworkAdapters.h"

#include <string>

namespace Velmora {

// The adapter of the ad service network (ADS_SERVICE): initialises the service, loads the
// interstitial and the rewarded placements it serves by itself once it is, keeps a loaded flag
// for each, starts the banner, and tells the ads how a rewarded video ended. The SDK calls it
// back on the main thread.
class AdsServiceController : public Engine::Behaviour<AdsServiceController>,
                             public AdsServiceAdapter,
                             public Engine::AdServiceInitializationListener,
                             public Engine::AdServiceLoadListener,
                             public Engine::AdServiceShowListener {
public:
    // The deployment's account at the service.
    struct Settings {
        std::string adsServiceGameId = "1234567";
        std::string bannerAdId = "Banner_Android";
        Engine::AdServiceBannerPosition bannerPosition = Engine::AdServiceBannerPosition::BottomCenter;
        std::string interstitialAdId = "Interstitial_Android";
        std::string rewardedVideoAdId = "Rewarded_Android";
        bool enableTestMode = false;
        // Whether the ads show this network's interstitials and rewarded videos: a placement
        // never shown is never loaded.
        bool servesInterstitials = true;
        bool servesRewardedVideos = true;
    };

    // A banner not loaded yet is asked for again this often.
    static constexpr float BannerRetrySeconds = 5.0f;
    // The pause before failed loads are asked for again: it doubles with each failure in a row
    // up to the longest, and starts again at the first after a load that filled.
    static constexpr float FirstRenewalSeconds = 1.0f;
    static constexpr float LongestRenewalSeconds = 64.0f;

    AdsServiceController(Engine::AdServiceSdk& adSdk, Settings deployment)
        : sdk(&adSdk), settings(std::move(deployment)) {}
    AdsServiceController(const AdsServiceController& other);

    static AdsServiceController* Instance() { return instance.Get(); }

    void ShowBanner(float delay) override;
    void HideBanner(bool destroyBanner);
    bool IsInterstitialReady() const override { return isInterstitialAdReady; }
    void ShowInterstitial(float delay) override;
    bool IsRewardedVideoReady() const override { return isRewardedVideoAdReady; }
    void ShowRewardedVideo(float delay) override;

    void OnInitializationComplete() override {}
    void OnInitializationFailed(Engine::AdServiceError, const std::string&) override {}
    void OnAdsServiceAdLoaded(const std::string& placementId) override;
    void OnAdsServiceFailedToLoad(const std::string& placementId, Engine::AdServiceError error,
                                  const std::string& message) override;
    void OnAdsServiceShowFailure(const std::string& placementId, Engine::AdServiceError error,
                                 const std::string& message) override;
    void OnAdsServiceShowStart(const std::string&) override {}
    void OnAdsServiceShowClick(const std::string&) override {}
    void OnAdsServiceShowComplete(const std::string& placementId,
                                  Engine::AdServiceShowCompletionState showCompletionState) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task CRInitializating();
    Engine::Task CRShowingBanner(float delay);
    Engine::Task CRShowInterstitial(float delay);
    Engine::Task CRShowRewardedVideo(float delay);
    Engine::Task CRRenewingLoads(float pause);
    void LoadServedPlacements();

    static inline Engine::Ref<AdsServiceController> instance;

    Engine::AdServiceSdk* sdk;
    Settings settings;
    bool isInterstitialAdReady = false;
    bool isRewardedVideoAdReady = false;
    bool renewing = false;
    float nextRenewalSeconds = FirstRenewalSeconds;
};

} // namespace Velmora
