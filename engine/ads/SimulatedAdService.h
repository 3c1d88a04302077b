#pragma once

#include "engine/ads/AdCover.h"
#include "engine/ads/AdEventLog.h"
#include "engine/ads/AdServiceSdk.h"
#include "engine/ads/SimulatedAdSettings.h"
#include "engine/core/FrameSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Clock;

// The desktop's ad service: loads take their time and fill as the settings say, full-screen
// ads cover the game through the AdCover, and the banner is placed at the bottom. Every
// callback is delivered in a later frame's input phase, never inside the call that caused it.
class SimulatedAdService final : public AdServiceSdk, public FrameSystem {
public:
    // The placements the deployment set up at the service, by kind.
    struct Placements {
        std::string banner;
        std::string interstitial;
        std::string rewarded;
    };

    SimulatedAdService(const Clock& frameClock, AdCover& adCover, Placements placementIds,
                       SimulatedAdSettings simulated);

    void Initialize(const std::string& gameId, bool testMode,
                    AdServiceInitializationListener* listener) override;
    bool IsInitialized() const override { return initialized; }
    void Load(const std::string& placementId, AdServiceLoadListener& listener) override;
    void Show(const std::string& placementId, AdServiceShowListener& listener) override;

    void LoadBanner(const std::string& placementId) override;
    bool IsBannerLoaded() const override { return bannerLoaded; }
    void SetBannerPosition(AdServiceBannerPosition position) override { bannerPosition = position; }
    void ShowBanner(const std::string& placementId) override;
    void HideBanner(bool destroy) override;
    void Forget(const AdServiceInitializationListener* initialization, const AdServiceLoadListener* load,
                const AdServiceShowListener* show) override;

    // Where the banner is and whether it is on show, for drawing it.
    bool BannerOnShow() const { return bannerOnShow; }
    AdServiceBannerPosition BannerPosition() const { return bannerPosition; }
    // Whether the game asked for test ads.
    bool TestMode() const { return testAds; }

    void PollInput() override;

private:
    struct Loading {
        std::string placement;
        AdServiceLoadListener* listener; // null: the banner
        float secondsLeft;
    };
    struct Callback {
        const void* listener;
        std::function<void()> call;
    };

    std::optional<AdKind> KindOf(const std::string& placementId) const;
    void Later(const void* listener, std::function<void()> call);
    void FinishLoad(const Loading& load);
    void EndShow(const std::string& placementId, AdKind kind, bool watchedToEnd);

    const Clock& clock;
    AdCover& cover;
    Placements placements;
    SimulatedAdSettings settings;
    AdEventLog log{"ads_service"};
    std::optional<float> initializingFor;
    AdServiceInitializationListener* initializationListener = nullptr;
    bool initialized = false;
    bool testAds = false;
    std::vector<Loading> loads;
    std::vector<std::string> loaded;
    std::vector<Callback> callbacks;
    AdServiceShowListener* showListener = nullptr; // of the ad on show
    bool bannerLoaded = false;
    bool bannerOnShow = false;
    AdServiceBannerPosition bannerPosition = AdServiceBannerPosition::BottomCenter;
};

} // namespace Engine
