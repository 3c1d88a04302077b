#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The mobile ads network's SDK, as the game's adapter calls it: ad objects made per ad unit,
// loaded with a request and shown, whose events may be raised on a thread of the SDK's own,
// outside the frame loop; and an executor that runs an action inside the frame loop.

// The options of an ad request; the game asks with none.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return {}; }
    };
};

enum class MobileAdPosition { Bottom, Top };
// The full-width banner whose height suits the screen.
enum class MobileAdSize { SmartBanner };

struct MobileAdsInitializationStatus {
    bool ready = true;
};

struct MobileAdsReward {
    std::string type;
    double amount = 0.0;
};

class MobileBannerView {
public:
    virtual ~MobileBannerView() = default;
    // The banner shows itself once it has loaded.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// A full-screen ad object. Load, IsLoaded and Show may be called on any thread, also from
// inside one of its own events; the events may be raised on any thread.
class MobileFullScreenAd {
public:
    using ClosedHandler = std::function<void()>;

    virtual ~MobileFullScreenAd() = default;
    virtual void SubscribeClosed(ClosedHandler handler) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class MobileInterstitialAd : public MobileFullScreenAd {
public:
    virtual void Destroy() = 0;
};

class MobileRewardedAd : public MobileFullScreenAd {
public:
    using EarnedRewardHandler = std::function<void(const MobileAdsReward&)>;
    // Raised before the closed event when the user has watched the video to the end.
    virtual void SubscribeUserEarnedReward(EarnedRewardHandler handler) = 0;
};

class MobileAdsSdk {
public:
    using InitializationHandler = std::function<void(const MobileAdsInitializationStatus&)>;

    virtual ~MobileAdsSdk() = default;
    // Whether the app pauses while an ad covers it.
    virtual void SetAppPauseWhileCovered(bool pause) = 0;
    // onComplete may be called on any thread.
    virtual void Initialize(InitializationHandler onComplete) = 0;
    // Runs action on the main thread, inside a later frame.
    virtual void RunInFrameLoop(std::function<void()> action) = 0;

    virtual std::unique_ptr<MobileBannerView> CreateBannerView(const std::string& unitId, MobileAdSize size,
                                                               MobileAdPosition position) = 0;
    virtual std::unique_ptr<MobileInterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<MobileRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

} // namespace Engine
