#pragma once

#include "engine/ads/AdCover.h"
#include "engine/ads/AdEventLog.h"
#include "engine/ads/MobileAdsSdk.h"
#include "engine/ads/SimulatedAdSettings.h"
#include "engine/core/FrameSystem.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Engine {

class Clock;

// The desktop's mobile ads network. Like a phone's SDK it raises its ad events (closed,
// earned reward) and its initialisation callback on a thread of its own. So that runs stay
// reproducible, that thread raises them at one point of the frame, the input phase, while the
// frame loop waits for it; the game's handlers still run outside the frame loop, on another
// thread. Loads take their time and fill as the settings say; full-screen ads cover the game
// through the AdCover (pausing game time while they do when the app asked for it); banners
// show at their position once loaded.
class SimulatedMobileAds final : public MobileAdsSdk, public FrameSystem {
public:
    SimulatedMobileAds(const Clock& frameClock, AdCover& adCover, SimulatedAdSettings simulated);
    ~SimulatedMobileAds() override;
    SimulatedMobileAds(const SimulatedMobileAds&) = delete;
    SimulatedMobileAds& operator=(const SimulatedMobileAds&) = delete;

    void SetAppPauseWhileCovered(bool pause) override { pauseWhileCovered = pause; }
    void Initialize(InitializationHandler onComplete) override;
    void RunInFrameLoop(std::function<void()> action) override;
    std::unique_ptr<MobileBannerView> CreateBannerView(const std::string& unitId, MobileAdSize size,
                                                       MobileAdPosition position) override;
    std::unique_ptr<MobileInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::unique_ptr<MobileRewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // The position of the banner on show, if one is: for drawing it.
    std::optional<MobileAdPosition> BannerOnShow() const;

    void PollInput() override;

    // What an ad object made here shares with the network; behind the network's mutex.
    struct Unit;

private:
    template <class>
    friend class SimulatedFullScreenAd;
    friend class SimulatedBannerView;
    friend class SimulatedRewardedAd;

    std::shared_ptr<Unit> AddUnit(AdKind kind);
    void Load(Unit& unit);
    bool IsLoaded(const Unit& unit) const;
    void Show(const std::shared_ptr<Unit>& unit);
    // Queued to be raised on the event thread at the next input phase.
    void Raise(std::function<void()> event);
    void RaiseOnEventThread(std::vector<std::function<void()>> events);
    void EventThread();

    const Clock& clock;
    AdCover& cover;
    SimulatedAdSettings settings;
    AdEventLog log{"mobile_ads"};
    bool pauseWhileCovered = false;
    std::optional<float> initializingFor;
    InitializationHandler initialized;

    mutable std::mutex mutex;
    std::vector<std::weak_ptr<Unit>> units;
    std::vector<std::function<void()>> raising;    // due at the next input phase
    std::vector<std::function<void()>> inFrame;    // handed to RunInFrameLoop
    std::vector<std::function<void()>> handedOver; // the batch the event thread raises now
    bool batchWaiting = false;
    bool stopping = false;
    std::condition_variable batchReady;
    std::condition_variable batchDone;
    std::thread eventThread;
};

} // namespace Engine
