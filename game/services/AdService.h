#pragma once

namespace Velmora {

// What the game asks of the ads: whether a rewarded video can be offered for a revive, its
// show, and, from the ad networks' adapters, how it ended.
class AdService {
public:
    virtual ~AdService() = default;
    virtual bool IsRewardedVideoAdReady() = 0;
    // Shows the video found ready last; the ads tell the game flow how it ended.
    virtual void ShowRewardedVideoAd() = 0;
    // Safe to call on any thread: it only notes the outcome for the ads' next frame.
    virtual void OnRewardedVideoClosed(bool isFinishedVideo) = 0;
};

// The game without ads: a video is never ready, so a burst ball is never offered a revive.
class NullAdService final : public AdService {
public:
    bool IsRewardedVideoAdReady() override { return false; }
    void ShowRewardedVideoAd() override {}
    void OnRewardedVideoClosed(bool) override {}
};

} // namespace Velmora
