#pragma once

namespace Velmora {

// What the ad scheduler asks of the adapter of each network (AdsServiceController and
// MobileAdsController). Every show and banner operation starts a frame task on the adapter
// and returns at once; the delays are seconds.

class AdsServiceAdapter {
public:
    virtual void ShowBanner(float delay) = 0;
    // Reads the loaded flag.
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(float delay) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo(float delay) = 0;

protected:
    ~AdsServiceAdapter() = default;
};

class MobileAdsAdapter {
public:
    virtual void LoadAndShowBanner(float delay) = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestRewardedVideo() = 0;
    // When nothing is loaded these ask for a new load before they answer false.
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(float delay) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo(float delay) = 0;

protected:
    ~MobileAdsAdapter() = default;
};

// A network the scheduler was not given, or whose adapter has gone: nothing is ever ready.
class NullAdsServiceAdapter final : public AdsServiceAdapter {
public:
    void ShowBanner(float) override {}
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial(float) override {}
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo(float) override {}
};

class NullMobileAdsAdapter final : public MobileAdsAdapter {
public:
    void LoadAndShowBanner(float) override {}
    void RequestInterstitial() override {}
    void RequestRewardedVideo() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(float) override {}
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo(float) override {}
};

} // namespace Velmora
