#pragma once

#include "engine/core/Component.h"
#include "game/common/IngameState.h"
#include "game/services/AdNetworkAdapters.h"
#include "game/services/AdService.h"
#include "game/services/AdTypes.h"
#include "game/services/InterstitialAdConfiguration.h"
#include "game/services/ServiceRef.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Velmora {

// Decides when ads appear and which network serves each: one banner for the whole run,
// an interstitial every so many times the game flow enters a state, and the rewarded video
// the revive screen asks for, whose outcome it hands to the game flow on its next frame.
// It lives with the other services for the whole run, and so do its countdowns.
class AdManager : public Engine::Behaviour<AdManager>, public AdService {
public:
    // The values the scene gives it.
    struct Settings {
        BannerAdType bannerAdType = BannerAdType::NONE;
        float delayTimeWhenShowingBannerAd = 0.5f;
        std::vector<InterstitialAdConfiguration> listInterstitialAdConfiguration;
        float delayTimeWhenShowingRewardedAd = 0.25f;
        std::vector<RewardedAdType> listRewardedAdType;
        ServiceRef<MobileAdsAdapter> mobileAdsController;
        ServiceRef<AdsServiceAdapter> adsServiceController;
    };

    AdManager() = default;
    explicit AdManager(Settings sceneSettings) : settings(std::move(sceneSettings)) {}
    AdManager(const AdManager& other)
        : Engine::Behaviour<AdManager>(other), AdService(other), settings(other.settings) {}

    // Walks the rewarded preference list and keeps the first ready network for the show.
    bool IsRewardedVideoAdReady() override;
    // Shows the video of the network found ready last, without asking again.
    void ShowRewardedVideoAd() override;
    // Only notes the outcome, then that there is one: it may come from an ad network's thread.
    void OnRewardedVideoClosed(bool isFinishedVideo) override;

    RewardedAdType ReadyAdType() const { return readyAdType; }
    const std::vector<int32_t>& ListIngameStateNumber() const { return listIngameStateNumber; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void IngameManager_IngameStateChanged(IngameState ingameState, bool isRevived);
    MobileAdsAdapter& MobileAds() const;
    AdsServiceAdapter& AdsService() const;

    Settings settings;
    std::vector<int32_t> listIngameStateNumber;
    RewardedAdType readyAdType = RewardedAdType::ADS_SERVICE;
    // Of two closes before the next frame only the last counts; the outcome is stored first.
    std::atomic<bool> isCalledback = false;
    std::atomic<bool> isRewarded = false;
};

} // namespace Velmora
